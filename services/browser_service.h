#pragma once

#include <string>
#include <vector>

namespace glintfall {

// Opens links in the system's browser or store. The game asks; whether anything opened is only
// logged (a request the player answered stays answered).
class IBrowserService {
public:
    virtual ~IBrowserService() = default;
    virtual bool OpenUrl(const std::string& url) = 0;

    // Opens through the installed browser service; false (logged) when there is none or it failed.
    static bool Open(const std::string& url);
};

// The system browser, through SDL_OpenURL. Only http and https links are passed on.
class SdlBrowserService : public IBrowserService {
public:
    bool OpenUrl(const std::string& url) override;
};

// For runs without a display: records and logs the links instead of starting a browser.
class HeadlessBrowserService : public IBrowserService {
public:
    bool OpenUrl(const std::string& url) override;
    std::vector<std::string> opened;
};

}  // namespace glintfall
