/*
 * Connects the demo site and the client service to the routes of an HTTP server. The news routes
 * are installed in every case; the check-in, the script and the two information pages are added
 * only when a configuration was given. The constructor creates the client counter under that same
 * condition, which is why the later handlers dereference both without a test. The handlers keep a
 * pointer to this object, so it must outlive the server's use of them.
 */
#include "ReferenceHost.h"

#include "base/Cp1252.h"
#include "base/TextFile.h"

#include <cstdio>
#include <ctime>

namespace zorvel::service {
namespace {

// The charset in these types has to agree with the bodies, which are converted to Windows-1252
// before they are sent.
constexpr const char* kHtml = "text/html; charset=windows-1252";
constexpr const char* kText = "text/plain; charset=windows-1252";
constexpr const char* kFeed = "application/rss+xml; charset=windows-1252";

// Title and body are inserted as markup without escaping, so a literal `<` or `&` in them has to
// be written as an entity by the caller.
std::string Page(const char* title, const char* body) {
    return "<html><head><meta charset=\"windows-1252\"><title>" + Utf8ToWindows1252Html(title) +
           "</title></head><body><h1>" + Utf8ToWindows1252Html(title) + "</h1>" +
           Utf8ToWindows1252Html(body) + "</body></html>\r\n";
}

} // namespace

ReferenceHost::ReferenceHost(DemoSite site, std::optional<ServiceConfig> config)
    : site_(site), config_(std::move(config)) {
    // Tests the member and not the parameter, which has been moved from by now.
    if (config_) counter_ = std::make_unique<ClientCounter>(config_->counterFile);
}

void ReferenceHost::Install(httplib::Server& server, const std::string& hostAndPort) {
    server.Get("/news/", [this](const httplib::Request&, httplib::Response& response) {
        response.set_content(site_.FrontPage(static_cast<long long>(std::time(nullptr))), kHtml);
    });
    // The address is captured by copy because the handler runs long after Install has returned.
    server.Get("/news/fil.xml", [this, hostAndPort](const httplib::Request& request,
                                                    httplib::Response& response) {
        // The feed's links repeat the host the client itself used, so they work under whichever
        // name reached the server; the configured address serves when the header is missing.
        const auto host = request.get_header_value("Host");
        response.set_content(
            site_.Feed(static_cast<long long>(std::time(nullptr)), host.empty() ? hostAndPort : host), kFeed);
    });
    // The pattern admits digits only. A number past the last headline gives an empty page and so a
    // 404: `/news/11.html` exists, `/news/12.html` does not.
    server.Get(R"(/news/(\d+)\.html)", [this](const httplib::Request& request, httplib::Response& response) {
        auto page = site_.Article(std::atoi(request.matches[1].str().c_str()));
        if (page.empty())
            response.status = 404;
        else
            response.set_content(page, kHtml);
    });
    if (!config_) return;

    server.Get("/updatezorvel.jsp", [this](const httplib::Request& request, httplib::Response& response) {
        // The values are matched to the fields of CheckIn by position, so their order must follow
        // its declaration. A parameter missing from the request arrives as an empty string.
        const CheckIn checkIn{request.get_param_value("c"), request.get_param_value("lastmsg"),
                              request.get_param_value("conf"), request.get_param_value("v")};
        try {
            response.set_content(CheckInReply(*config_, checkIn, *counter_), kText);
        } catch (const std::exception& error) {
            // The reason goes to stderr, and the client sees only the status.
            std::fprintf(stderr, "zorvel-service: %s\n", error.what());
            response.status = 500;
        }
    });
    server.Get(
        "/zorvel.ini", [this, hostAndPort](const httplib::Request& request, httplib::Response& response) {
            // The demo site's script names the server as the program reached it.
            const auto host = request.get_header_value("Host");
            if (!config_->scriptFile)
                return response.set_content(DemoSite::SearchScript(host.empty() ? hostAndPort : host), kText);
            try {
                // Read anew for each request, so an edited script is served without a restart. A
                // file that cannot be read gives 404, where a failed check-in gives 500.
                response.set_content(ReadBytesOrThrow(*config_->scriptFile), kText);
            } catch (const std::exception& error) {
                std::fprintf(stderr, "zorvel-service: %s\n", error.what());
                response.status = 404;
            }
        });
    server.Get("/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Zorvel, le service de démonstration",
                                  "<p>Ce serveur donne aux bandeaux Zorvel leur numéro de client, leurs "
                                  "messages et le dernier fichier de paramétrage.</p>"
                                  "<p><a href=\"/news/\">Les dépêches de démonstration</a></p>"),
                             kHtml);
    });
    // Its link back to "/" holds because both pages are installed under the same condition.
    server.Get("/generic/51/", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(Page("Informations sur Zorvel",
                                  "<p>Les messages du service s'affichent une seule fois dans la fenêtre "
                                  "« Information Zorvel ».</p><p><a href=\"/\">Accueil</a></p>"),
                             kHtml);
    });
}

} // namespace zorvel::service
