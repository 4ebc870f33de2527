#pragma once

#include "Documents.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <vector>

// Reads the GRF file at path into the document and draws it, as the Open command does, for as
// long as the state runs; the document must then hold hex.
void TimeGrfRead(benchmark::State& state, const QString& path, const QString& hex);

// Each document opened from the repeat scheme, B64 and Z64 beside the same document in plain hex.
void RegisterOpenCompressed(const std::vector<BenchDocument>& documents, const QString& folder);
