/*
 * Defines the two callback slots, empty until a caller fills one, and empties both on reset,
 * releasing what they captured.
 */
#include "ads/att_request.h"

#include "engine/engine_startup.h"

namespace Kestrova::Ads {

ATTRequest::ATTRequestResponse ATTRequest::att_request_response;
ATTRequest::ATTStatusResponse ATTRequest::att_status_response;

void ATTRequest::ResetForTests() {
  att_request_response = nullptr;
  att_status_response = nullptr;
}

ENGINE_ON_STARTUP_RESET(&ATTRequest::ResetForTests);

}  // namespace Kestrova::Ads
