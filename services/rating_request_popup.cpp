#include "services/rating_request_popup.h"

#include "core/prefs.h"
#include "services/browser_service.h"
#include "services/code_data.h"

namespace glintfall {

void RatingRequestPopup::Yes() {
    if (IsClosing()) return;
    // A store page that cannot be opened still leaves the request answered.
    IBrowserService::Open(CodeData::playMarketUrl());
    Prefs().SetInt(CodeData::doNotShowRatePopupPpk, 1);
    Close();
}

void RatingRequestPopup::No() {
    if (IsClosing()) return;
    Prefs().SetInt(CodeData::doNotShowRatePopupPpk, 1);
    Close();
}

}  // namespace glintfall
