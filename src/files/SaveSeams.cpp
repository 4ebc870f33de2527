/*
 * Keeps one observer and one hook for the whole process, both empty until set, and consults them
 * before a real fsync or in the middle of a write.
 */
#include "files/SaveSeams.h"

#include <unistd.h>

namespace {

SaveSeams::SyncObserver& syncObserver() {
    static SaveSeams::SyncObserver observer;
    return observer;
}

std::function<void()>& partWrittenHook() {
    static std::function<void()> hook;
    return hook;
}

}  // namespace

namespace SaveSeams {

void SetSyncObserver(SyncObserver observer) { syncObserver() = std::move(observer); }

void SetPartWrittenHook(std::function<void()> hook) { partWrittenHook() = std::move(hook); }

bool Sync(Synced what, int fd) {
    // A refusing observer fails the sync here, without fsync being called.
    if (syncObserver() && !syncObserver()(what, fd)) return false;
    return ::fsync(fd) == 0;
}

void PartWritten() {
    if (partWrittenHook()) partWrittenHook()();
}

}  // namespace SaveSeams
