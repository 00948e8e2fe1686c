// The maker's web addresses. The site comes from the content's configuration
// ("settings/services.json", "links"); the page paths are fixed. Only http and https addresses
// are ever opened.
#pragma once

#include <string>
#include <string_view>

namespace Halvio {

class HalvioConstants {
  public:
    HalvioConstants() = delete;

    static std::string HALVIO_WEBSITE_URL();          // site + "/"
    static std::string HALVIO_PRIVACY_POLICY_URL();   // site + "/privacy_policy.html"
    static std::string HALVIO_TERMS_OF_SERVICE_URL(); // site + "/terms_of_service.html"
    static std::string HALVIO_FB_PAGE_URL();

    // Opens url in the system browser when it is an http or https address; anything else is
    // logged and refused. True when the browser was started.
    static bool OpenUrl(std::string_view url);
    static bool IsWebAddress(std::string_view url);
};

} // namespace Halvio
