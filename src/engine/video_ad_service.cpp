/*
 * Gives each advert result a lower-case name, and "?" for a value outside the enumerators.
 */
#include "engine/video_ad_service.hpp"

namespace engine {

const char* showResultName(ShowResult result) {
    switch (result) {
        case ShowResult::Failed:
            return "failed";
        case ShowResult::Skipped:
            return "skipped";
        case ShowResult::Finished:
            return "finished";
    }
    return "?";
}

}  // namespace engine
