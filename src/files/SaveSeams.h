#pragma once

#include <functional>

// Where a test watches a save, or stops it part-way. Without them a save goes straight through.
namespace SaveSeams {

// What a save makes durable: a file's content, or a folder's names after a file was placed.
enum class Synced { Content, Folder };

// Sees each sync that a save makes, before it is made; returns false to make it fail.
using SyncObserver = std::function<bool(Synced what, int fd)>;
void SetSyncObserver(SyncObserver observer);  // an empty observer removes it

// Runs during a write in place, once the backup is synced and part of the new content written.
void SetPartWrittenHook(std::function<void()> hook);  // an empty hook removes it

// The save's own calls.
bool Sync(Synced what, int fd);
void PartWritten();

}  // namespace SaveSeams
