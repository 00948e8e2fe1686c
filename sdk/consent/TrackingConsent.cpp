/*
 * Gives each tracking status the fixed text that consent events store.
 */
#include "sdk/consent/TrackingConsent.h"

namespace sdk {

const char* ToString(TrackingStatus status) {
    switch (status) {
    case TrackingStatus::NotDetermined:
        return "NotDetermined";
    case TrackingStatus::Restricted:
        return "Restricted";
    case TrackingStatus::Denied:
        return "Denied";
    case TrackingStatus::Authorized:
        return "Authorized";
    }
    // Reached only by a value cast from outside the enum.
    return "?";
}

} // namespace sdk
