#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <string>

class PairTable;
struct Fixtures;

// The Open command on each GRF file until its picture is painted, beside reading the file with
// QFile and QByteArray::fromHex, with the opens and bytes read that it takes.
void MeasureOpens(const Fixtures& fixtures, PairTable& table, int runs);

// WriteGrfFile of each document beside a plain Qt program writing the same text through
// QSaveFile with a folder sync.
void MeasureWrites(const Fixtures& fixtures, PairTable& table, int runs);

// The Save command over an existing file beside QSaveFile and one folder sync: replaced by a
// rename, and written in place after a backup where the file has a second link.
void MeasureSaves(const Fixtures& fixtures, PairTable& table, int runs);

// QSaveFile writing content to path, then one sync of the folder, as the reference of a save.
std::optional<double> SaveWithQt(const QString& path, const QByteArray& content,
                                 const QString& folder, std::string& error);
