/*
 * Rethrows a stored exception to reach its message; a null pointer gives an empty string.
 */
#include "engine/worker_task.h"

namespace engine::task_detail {

std::string DescribeException(const std::exception_ptr& error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace engine::task_detail
