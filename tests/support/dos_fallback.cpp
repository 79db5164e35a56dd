// Until the DOS layer's own construction is in the library, engine tests get
// a Dos that maps nothing; the library's definitions replace these as soon as
// they exist, since these are weak.
#include "platform/dos/dos.h"

namespace htx::dos {

[[gnu::weak]] Dos::Dos(DriveMap, std::string) : impl_(nullptr) {}
[[gnu::weak]] Dos::~Dos() {}

}  // namespace htx::dos
