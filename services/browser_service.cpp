#include "services/browser_service.h"

#include <SDL.h>

#include "engine/core/engine.h"
#include "engine/util/log.h"

namespace glintfall {

namespace {
// Web pages, and the software centre's page of an application (where a player rates it).
bool IsWebLink(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0 && url.rfind("appstream://", 0) != 0)
        return false;
    // No control characters or spaces: the link goes to the system's opener as it is.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7f) return false;
    return true;
}
}  // namespace

bool IBrowserService::Open(const std::string& url) {
    gf::Engine* engine = gf::Engine::Instance();
    IBrowserService* browser = engine ? engine->Service<IBrowserService>() : nullptr;
    if (!browser) {
        gf::Log::Warning("Browser: no browser service to open " + url);
        return false;
    }
    if (!IsWebLink(url)) {
        gf::Log::Warning("Browser: not a web link, not opened: " + url);
        return false;
    }
    return browser->OpenUrl(url);
}

bool SdlBrowserService::OpenUrl(const std::string& url) {
    // SDL returns 0 on success, which means the link was handed over, not that a page loaded.
    if (SDL_OpenURL(url.c_str()) != 0) {
        gf::Log::Warning("Browser: could not open " + url + ": " + SDL_GetError());
        return false;
    }
    gf::Log::Info("Browser: opened " + url);
    return true;
}

bool HeadlessBrowserService::OpenUrl(const std::string& url) {
    // Records the link and reports success, so callers behave as if it had opened.
    opened.push_back(url);
    gf::Log::Info("Browser: no display, not opened: " + url);
    return true;
}

}  // namespace glintfall
