// The safe writer in a process of its own, so that a test can run it as another user or kill it
// in the middle of a save.
//   save PATH TEXT   writes TEXT to PATH; exit status 0 when it was written
//   protected PATH   exit status 0 when PATH is not protected
//   loop PATH        writes one version of a 600 x 600 document after the other, until killed
//   stop PATH TEXT   writes TEXT to PATH and, where that is done in place, prints "stopped" once
//                    the backup is synced and part of TEXT written, and waits there to be killed
#include "document/FileTests.h"
#include "files/SafeWrite.h"
#include "files/SaveSeams.h"
#include "support/FileFixtures.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const QString path = QString::fromLocal8Bit(argv[2]);
    if (std::strcmp(argv[1], "save") == 0 && argc == 4) return WriteFileReplacing(path, argv[3]) ? 0 : 1;
    if (std::strcmp(argv[1], "stop") == 0 && argc == 4) {
        SaveSeams::SetPartWrittenHook([] {
            std::puts("stopped");
            std::fflush(stdout);
            for (;;) ::pause();
        });
        return WriteFileReplacing(path, argv[3]) ? 0 : 1;
    }
    if (std::strcmp(argv[1], "protected") == 0) return Functions::FileIsProtected(path) == 0 ? 0 : 1;
    if (std::strcmp(argv[1], "loop") == 0)
        for (int version = 0;; ++version) WriteFileReplacing(path, DocumentVersion(version));
    return 2;
}
