/*
 * Writes a failed protected call to the error log as two lines.
 */
#include "common/safe_call.h"

namespace sptools {

void logSafeCallError(std::string_view name, const std::string& message) {
  LOG_ERROR("=================Error in safe_call :" + std::string(name));
  LOG_ERROR(message);
}

}  // namespace sptools
