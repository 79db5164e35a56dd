#include "engine/ui/catalogue.h"
#include "engine/ui/support_phone.h"

namespace htx {

std::string_view support_phone() {
  return sizeof(HTX_SUPPORT_PHONE) > 1 ? HTX_SUPPORT_PHONE : HTX_DEFAULT_SUPPORT_PHONE;
}

}  // namespace htx
