#include "printer/SendNotice.h"

SendNotice& SendNotice::Instance() {
    static SendNotice notice;
    return notice;
}
