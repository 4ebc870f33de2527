#pragma once

#include "Documents.h"

#include "raster/ShownPicture.h"

#include <QString>

#include <memory>
#include <vector>

// The pictures and files that the benchmarks work on, made once.
struct Fixtures {
    std::vector<BenchDocument> Full;  // 600 x 600: dense, sparse, photo
    std::vector<BenchDocument> Half;  // 296 x 296, to be doubled
    BenchDocument Blank;
    QImage Colour;
    QString Folder;
    QString JpegPath;
    QString StartupGrf;  // the dense document, and its picture as a PNG
    QString StartupPng;
    QString SmallGrf;  // a graphic of 16 x 2 dots
    std::unique_ptr<ShownPicture> ColourBox;  // colour processing works on it
    std::unique_ptr<ShownPicture> GrfSource;  // holds the picture that PictureToGrf packs
};

Fixtures MakeFixtures(const QString& folder);

// Registers every operation with its Qt equivalent, and the floor.
void RegisterOperations(const Fixtures& fixtures);

// Answers every message shown through Forms::MsgBox with OK, and keeps it.
void RecordMessages();
// The messages shown through Forms::MsgBox since the last call.
QStringList TakeMessages();
