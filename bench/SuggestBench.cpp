// Marker suggestion on real pages nobody here wrote: articles, feeds and news front pages served
// from 127.0.0.1. Each page's headline is asked for as "Ajouter une page..." asks for it; the
// suggested entries are then run as the band runs them, on the same page and on the page that
// comes next (a feed without its first item, the same site's front page a month later).
// The time of each suggestion is printed beside a fetch of the same page, its conversion and a
// find pass for the headline; the peak memory beside the memory before the first suggestion.
//   bench_suggest [--corpus DIR] [--details FILE]
// The corpus is read from DIR, else from $ZORVEL_CORPUS, else from ../shared/corpus beside the
// project. FILE receives a line for each headline asked for: what came back, and why it failed.
#include "LocalSites.h"
#include "SuggestCorpus.h"
#include "base/Cp1252.h"
#include "base/ShellState.h"
#include "http/HttpClient.h"
#include "pagetext/PageEncoding.h"
#include "pagetext/TextExtraction.h"
#include "retrieval/FetchCycle.h"
#include "retrieval_http/TestServer.h"
#include "suggestion/HeadlineList.h"
#include "suggestion/PageRepair.h"
#include "suggestion/PageSuggestion.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace zorvel {
namespace {

using Clock = std::chrono::steady_clock;
using bench::Collapsed;

constexpr int kRounds = 3;

// Inclusive bounds on the text of the link that FrontPages picks as its headline, so a menu label
// such as "Sport" is passed over. The upper one also serves TitleCause as the length from which a
// cut is unavoidable.
constexpr std::size_t kHeadlineShortest = 25;
constexpr std::size_t kHeadlineLongest = 140;
// The ending by which a title cut at the length cap is recognised.
constexpr std::string_view kCutMark = "...";
// Stands in the link's place when the link entry found nothing. It is plain ASCII, so unlike the
// text below it needs no conversion.
constexpr std::string_view kNotAvailable = "Information non disponible.";

// Stands in the title's place when its marker was not found. The cycle's texts are in Windows-1252
// and this source is in UTF-8, so the accented letters must be converted before the two can be
// compared.
const std::string& NotFoundText() {
    static const std::string text = FromUtf8("Chaîne de caractères non trouvée !");
    return text;
}

template <class Run> double Seconds(Run run) {
    const auto start = Clock::now();
    run();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The reference: a find pass over the whole page text, for the headline followed by a control
// byte that no page text holds, so that the search never stops early.
void Find(std::string_view text, const std::string& headline) {
    if (text.find(headline + '\x01') != std::string_view::npos) {
        static volatile int found = 0;
        found = found + 1; // keeps the search from being left out
    }
}

// Linux gives ru_maxrss in KiB, hence the division by 1024. It is a high-water mark that never
// falls, so the figure to compare with has to be read before the first suggestion.
double PeakMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

// The band's novelty test is not what is measured: every headline is new.
class EveryHeadlineNew final : public CycleShell, public HeadlineSink, public CheckInHost, public LampView {
public:
    void ProcessMessages() override {}
    void ShowLamp(TrayState) override {}
    void PageRead(std::size_t, const PageOutcome&) override {}
    bool IsNew(const NewHeadline&) override { return true; }
    void Take(const NewHeadline&) override {}
    std::string CheckInUrl() const override { return {}; }
    void HandleServiceReply(const std::string&) override {}
};

// What the suggested title and link entries extract when a cycle runs them on a page.
struct Extracted {
    // Either field may hold one of the error texts above in place of an extracted text; the cause
    // functions tell them apart.
    std::string title;
    std::string link;
};

// A typographic quote made plain, as the band's entity table makes "&#8217;" an apostrophe.
std::string PlainQuotes(std::string text) {
    // Works on Windows-1252 only, where these four quotes are single bytes. The cast matters where
    // char is signed: a byte such as 0x92 would be negative there and equal none of the constants.
    for (char& c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == 0x91 || byte == 0x92) c = '\'';
        if (byte == 0x93 || byte == 0x94) c = '"';
    }
    return text;
}

// Why a suggestion was refused, from its French reason.
std::string RefusalCause(const std::string& reason) {
    static const std::pair<const char*, const char*> kCauses[] = {
        {"n'a pas pu être lue", "page not fetched"},
        {"qu'à l'intérieur d'un script", "headline only inside a script"},
        {"ne figure pas dans le texte", "headline not in the page text"},
        {"Aucun marqueur", "refused: no marker cuts the headline"},
        {"Aucun lien", "refused: no link near the headline"},
        {"aucun lien", "refused: no link near the headline"},
    };
    for (const auto& [words, cause] : kCauses)
        if (reason.find(FromUtf8(words)) != std::string::npos) return cause;
    return "refused: " + reason;
}

// Why an extracted title is not the one asked for; empty when it is.
std::string TitleCause(const std::string& got, const std::string& asked) {
    // The tests run from the exact match to the vaguest difference and the first that holds names
    // the cause, so their order matters. Both sides go through Collapsed before they are compared.
    if (Collapsed(got) == Collapsed(asked)) return {};
    if (got == NotFoundText()) return "title marker missing";
    // A headline of 90 characters that comes back cut means that the markers took in more than the
    // headline; one of 160 would be cut even by perfect markers. Counting bytes is enough, since
    // Windows-1252 has one byte a character.
    if (got.ends_with(kCutMark))
        return Collapsed(asked).size() <= kHeadlineLongest ? "title cut at the length cap"
                                                           : "headline longer than the length cap";
    if (PlainQuotes(Collapsed(got)) == PlainQuotes(Collapsed(asked))) return "typographic quotes shown plain";
    // For example "Politique Le budget est voté" when "Le budget est voté" was asked for.
    if (Collapsed(got).find(Collapsed(asked)) != std::string::npos) return "title with more text around it";
    return "another title";
}

// One headline asked for and what came back; the cause is empty when it was found.
struct Check {
    std::string kind;
    std::string file;
    std::string cause;
    std::string asked;
    Extracted got;
    std::string wantedLink;
    // The markers as MarkersText writes them, kept so that a failure can be understood from the
    // details file alone. Record fills the texts of a Check in UTF-8, while the judging before it
    // is done in Windows-1252.
    std::string markers;
};

std::string MarkersText(const Suggestion& suggestion) {
    std::string text;
    for (const auto* items : {&suggestion.titleMarkers, &suggestion.linkMarkers}) {
        text += text.empty() ? "title" : " | link";
        for (const auto& item : *items)
            text += (item.isEnd ? " end[" : " [") + item.text + "]";
    }
    return text;
}

class Bench {
public:
    explicit Bench(const bench::LocalSites& sites) : sites_(sites) {}

    // Asks for the headline of page n as the dialog does. Each time is the best of a few rounds:
    // the whole suggestion beside a fetch of the same page, its conversion and a find pass for
    // the headline; and the markers alone, on the page as converted, beside that find pass.
    Suggestion Suggest(int n, const std::string& headline) {
        const SuggestionRequest request{sites_.Address(n), headline, ""};
        Suggestion suggestion;
        Time time{1e9, 1e9, 1e9, 1e9, n};
        for (int round = 0; round < kRounds; ++round) {
            time.whole = std::min(time.whole, Seconds([&] { suggestion = SuggestFromPage(http_, request); }));
            std::string text;
            time.fetchAndFind = std::min(time.fetchAndFind, Seconds([&] {
                                             const auto response = http_.Get("http://" + request.address, {});
                                             if (response)
                                                 text = PageToText(response->body, response->contentType);
                                             Find(text, headline);
                                         }));
            time.markers = std::min(time.markers, Seconds([&] { SuggestMarkers(request, text); }));
            time.find = std::min(time.find, Seconds([&] { Find(text, headline); }));
        }
        times_.push_back(time);
        return suggestion;
    }

    // Runs the suggested entries as a cycle does, on page n: what the first pair of title and
    // link entries gives, or each pair.
    Extracted Run(const Suggestion& suggestion, int n) { return RunAll(suggestion, n).front(); }
    std::vector<Extracted> RunAll(const Suggestion& suggestion, int n) {
        SearchScript entries = suggestion.entries;
        entries.at(0).value = sites_.Address(n);
        ShellState shell;
        EveryHeadlineNew roles;
        TrayLamp lamp(roles);
        FetchCycle cycle(shell, entries, http_, roles, lamp, roles, roles);
        cycle.Run();
        std::vector<Extracted> pairs;
        for (std::size_t i = 1; i + 1 < entries.size(); i += 2)
            pairs.push_back({cycle.Board().At(i).text, cycle.Board().At(i + 1).text});
        return pairs;
    }

    // Runs the suggested entries on page n once "Réparer les pages…" has mended their title entry,
    // as the band does: the page read again, the markers written in, a cycle run. Nothing when the
    // repair found no markers.
    std::optional<Extracted> RunRepaired(const Suggestion& suggestion, int n) {
        Suggestion mended = suggestion;
        auto& entries = mended.entries;
        entries.at(0).value = sites_.Address(n);
        const auto changes = RepairChanges(entries, SuggestRepairs(http_, entries, {1}));
        if (changes.empty()) return std::nullopt;
        for (const auto& change : changes)
            entries.at(change.index).searchItems = change.after;
        return Run(mended, n);
    }

    // The entries for the first `count` headlines of page n's main list, as --count asks.
    Suggestion SuggestList(int n, std::size_t count) {
        return SuggestFromPage(http_, {sites_.Address(n), "", "", count});
    }
    std::string Address(int n) const { return sites_.Address(n); }

    struct Time {
        double whole, fetchAndFind, markers, find; // seconds
        int page;
    };
    const std::vector<Time>& Times() const { return times_; }

private:
    const bench::LocalSites& sites_;
    HttpClient http_{kFetchUserAgent, [] {}};
    std::vector<Time> times_;
};

// `of` counts the headlines asked for, including those for which no suggestion came back.
struct Tally {
    int found = 0;
    int of = 0;
};

// The pages to serve and what is known of them. Each `page`, and a feed's `nextDay`, is an index
// into `pages` and `names` and at the same time the number in the page's local address, so the
// order of the pages must not change once they are added.
struct Corpus {
    struct Article {
        std::string file, headline;
        int page;
    };
    struct Feed {
        std::string file, first, second;
        int page, nextDay;
    };
    struct FrontPage {
        std::string file, site;
        int month; // counted from year 0, to find the next month's page
        int page;
    };
    std::vector<Article> articles;
    std::vector<Feed> feeds;
    std::vector<FrontPage> frontPages;
    std::vector<test::SitePage> pages;
    std::vector<std::string> names; // the file of each page, as the failures name it

    // The only place that adds to the two lists, which keeps them the same length and in the same
    // order. Returns the new page's index.
    int Add(test::SitePage page, std::string name) {
        pages.push_back(std::move(page));
        names.push_back(std::move(name));
        return static_cast<int>(pages.size()) - 1;
    }
};

// A page as its site served it: gzipped when the corpus holds it gzipped.
test::SitePage Served(const std::string& bytes, bool gzipped, const char* type) {
    test::SitePage page;
    page.contentType = type;
    // The body is unpacked in either case, because Judge reads it directly to work out the
    // expected headlines and links.
    page.body = gzipped ? bench::Gunzip(bytes) : bytes;
    if (gzipped) page.gzipped = bytes;
    return page;
}

Corpus ReadCorpus(const std::string& folder) {
    Corpus corpus;
    // The articles whose headline Windows-1252 can write, then those it cannot.
    for (const char* list : {"/articles/articles.tsv", "/articles/articles-unicode.tsv"}) {
        for (const auto& row : bench::ReadTsv(folder + list)) {
            const std::string bytes = bench::ReadWholeFile(folder + "/articles/" + row.at(0));
            const int page = corpus.Add(Served(bytes, true, "text/html"), row.at(0));
            corpus.articles.push_back({row.at(0), row.at(2), page});
        }
    }
    for (const auto& row : bench::ReadTsv(folder + "/feeds/feeds.tsv")) {
        const std::string bytes = bench::ReadWholeFile(folder + "/feeds/" + row.at(0));
        const int page = corpus.Add(Served(bytes, false, "text/xml"), row.at(0));
        // The next day: the same feed without its first item.
        std::string nextDay = bytes;
        if (const auto items = bench::FeedItems(bytes); !items.empty())
            nextDay.erase(items.front().begin, items.front().end - items.front().begin);
        const int next = corpus.Add(Served(nextDay, false, "text/xml"), row.at(0) + " (next day)");
        corpus.feeds.push_back({row.at(0), row.at(1), row.at(2), page, next});
    }
    for (const auto& row : bench::ReadTsv(folder + "/frontpages/frontpages.tsv")) {
        const std::string bytes = bench::ReadWholeFile(folder + "/frontpages/" + row.at(0));
        const int page = corpus.Add(Served(bytes, true, "text/html"), row.at(0));
        const std::string& date = row.at(2);
        const int month = std::stoi(date.substr(0, 4)) * 12 + std::stoi(date.substr(5, 2)) - 1;
        corpus.frontPages.push_back({row.at(0), row.at(1), month, page});
    }
    return corpus;
}

// Keeps each result, and beside it the files that failed, grouped by kind and cause. An empty
// cause means found, here and throughout the judging.
class Scores {
public:
    void Count(Tally& tally, bool found) {
        ++tally.of;
        if (found) ++tally.found;
    }
    void Add(Check check) {
        // Has to read the check before the next line moves it away.
        if (!check.cause.empty()) byCause_[check.kind + ": " + check.cause].push_back(check.file);
        checks_.push_back(std::move(check));
    }
    const std::map<std::string, std::vector<std::string>>& ByCause() const { return byCause_; }
    const std::vector<Check>& Checks() const { return checks_; }

private:
    std::map<std::string, std::vector<std::string>> byCause_;
    std::vector<Check> checks_;
};

// How many headlines "--count" asks for, and how many of them must still be current a month later.
constexpr std::size_t kListed = 5;
constexpr std::size_t kStillCurrent = 4;
// How far down the list of a page's headlines a reader looks for the one to pick.
constexpr std::size_t kFirstListed = 10;

// A text as a reader compares two: no spaces at all, quotes made plain.
std::string Compact(const std::string& text) {
    std::string out;
    for (const char c : PlainQuotes(text))
        if (static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) != 0xA0) out += c;
    return out;
}

struct Figures {
    Tally articles, articlesOwnAddress, feedsDayOne, feedsNextDay, frontPages, frontPagesNextMonth;
    // A month later, with the title entries whose markers found nothing mended.
    Tally frontPagesRepaired;
    Tally pickListed;           // front pages whose reader's pick is among the first headlines listed
    Tally fiveOnTheDay;         // front pages whose five suggested headlines are all right
    Tally fiveNextMonth;        // pairs whose five entries still give enough current headlines
    int fiveNextMonthRight = 0; // current headlines a month later, of all those entries
    int pairsAfterFound = 0;    // pairs whose first month's suggestion was found
    int shownButWrong = 0;      // offered by the dialog, yet not the headline with its link
};

class Judge {
public:
    Judge(Bench& bench, Corpus& corpus, Scores& scores, Figures& figures)
        : bench_(bench), corpus_(corpus), scores_(scores), figures_(figures) {}

    void Articles() {
        for (const auto& article : corpus_.articles) {
            const Suggestion suggestion = bench_.Suggest(article.page, article.headline);
            std::string cause;
            Extracted got;
            if (!suggestion.found) {
                cause = RefusalCause(suggestion.reason);
            } else {
                got = bench_.Run(suggestion, article.page);
                cause = TitleCause(got.title, article.headline);
                if (cause.empty() && (got.link == kNotAvailable || got.link != suggestion.link))
                    cause = "link entry extracts another link";
            }
            Record(figures_.articles, "article", article.file, cause, suggestion, article.headline, got,
                   suggestion.link);
            // The article's own address, whichever way the page names it, or as asked.
            const std::string asked = "http://" + bench_.Address(article.page);
            std::vector<std::string> own = {asked};
            for (const auto& address : bench::OwnAddresses(PageText(article.page)))
                own.push_back(bench::Resolved(address, asked));
            // Resolved as a browser does, without the blanks around the link.
            for (auto& address : own)
                address = bench::Collapsed(address);
            const bool ownAddress =
                cause.empty() &&
                std::ranges::find(own, bench::Collapsed(suggestion.completedLink)) != own.end();
            Record(
                figures_.articlesOwnAddress, "article's own address", article.file,
                !cause.empty() ? "headline not found"
                : ownAddress   ? ""
                               : "another link",
                suggestion, article.headline, got,
                // The address the page names, canonical first: the local one asked changes from run to run.
                own.size() > 1 ? own[1] : std::string("the address asked"), false);
        }
    }

    void Feeds() {
        for (const auto& feed : corpus_.feeds) {
            const std::string& text = corpus_.pages.at(static_cast<std::size_t>(feed.page)).body;
            const std::string feedText = PageToText(text, "text/xml");
            const auto items = bench::FeedItems(feedText);
            const Suggestion suggestion = bench_.Suggest(feed.page, feed.first);
            std::string cause;
            Extracted got;
            const std::string wanted = items.empty() ? std::string() : items[0].link;
            if (!suggestion.found) {
                cause = RefusalCause(suggestion.reason);
            } else {
                got = bench_.Run(suggestion, feed.page);
                cause = TitleCause(got.title, feed.first);
                if (cause.empty()) cause = FeedLinkCause(got.link, wanted, feedText, items);
            }
            Record(figures_.feedsDayOne, "feed", feed.file, cause, suggestion, feed.first, got, wanted);

            // The next day's feed, without its first item.
            const std::string nextWanted = items.size() < 2 ? std::string() : items[1].link;
            Extracted next;
            if (!suggestion.found) {
                cause = "no suggestion the day before";
            } else {
                next = bench_.Run(suggestion, feed.nextDay);
                cause = TitleCause(next.title, feed.second);
                if (cause.empty()) {
                    const std::string& cut = corpus_.pages.at(static_cast<std::size_t>(feed.nextDay)).body;
                    const std::string cutText = PageToText(cut, "text/xml");
                    cause = FeedLinkCause(next.link, nextWanted, cutText, bench::FeedItems(cutText));
                }
            }
            Record(figures_.feedsNextDay, "feed next day", feed.file, cause, suggestion, feed.second, next,
                   nextWanted, false);
        }
    }

    // The headline a reader picks on a front page: among the first ten --headlines lists; and
    // the first five of the main list, suggested as --count 5 asks, run on the page and on the
    // next month's.
    void FrontPageLists() {
        const auto& fronts = corpus_.frontPages;
        for (std::size_t i = 0; i < fronts.size(); ++i) {
            const auto& front = fronts[i];
            const std::string text = PageText(front.page);
            const auto links = bench::PageLinks(text);
            const auto pick = ReaderPick(text, links);
            const auto listed = ListHeadlines(text, bench_.Address(front.page)).headlines;
            bool found = false;
            for (std::size_t k = 0; k < listed.size() && k < kFirstListed && pick != links.end(); ++k)
                found = found || Compact(listed[k].text) == Compact(bench::BrowserText(Markup(text, *pick)));
            scores_.Count(figures_.pickListed, found);
            if (!found)
                scores_.Add({"reader's pick listed",
                             front.file,
                             "not among the first ten",
                             pick == links.end() ? "" : bench::BrowserText(Markup(text, *pick)),
                             {listed.empty() ? "" : listed.front().text, ""},
                             "",
                             ""});

            const Suggestion five = bench_.SuggestList(front.page, kListed);
            const bool right = five.found && five.headlines.size() == kListed &&
                               Current(bench_.RunAll(five, front.page), {}, text) == kListed;
            scores_.Count(figures_.fiveOnTheDay, right);
            if (!right)
                scores_.Add({"five headlines",
                             front.file,
                             five.found ? std::to_string(five.headlines.size()) + " suggested, not all right"
                                        : RefusalCause(five.reason),
                             "",
                             {},
                             "",
                             MarkersText(five)});
            if (!five.found || i + 1 >= fronts.size() || fronts[i + 1].site != front.site ||
                fronts[i + 1].month != front.month + 1)
                continue;
            const auto& later = fronts[i + 1];
            std::vector<std::string> before;
            for (const auto& headline : five.headlines)
                before.push_back(headline.headline);
            const std::size_t current =
                Current(bench_.RunAll(five, later.page), before, PageText(later.page));
            figures_.fiveNextMonthRight += static_cast<int>(current);
            scores_.Count(figures_.fiveNextMonth, current >= kStillCurrent);
            if (current < kStillCurrent)
                scores_.Add({"five headlines next month",
                             later.file,
                             std::to_string(current) + " still current",
                             "",
                             {},
                             "",
                             ""});
        }
    }

    void FrontPages() {
        const auto& fronts = corpus_.frontPages;
        for (std::size_t i = 0; i < fronts.size(); ++i) {
            const auto& front = fronts[i];
            const std::string text = PageText(front.page);
            const auto links = bench::PageLinks(text);
            const auto headline = ReaderPick(text, links);
            Suggestion suggestion;
            std::string asked;
            std::string cause = "no headline to ask for";
            Extracted got;
            std::vector<std::string> hrefs;
            if (headline != links.end()) {
                asked = bench::BrowserText(Markup(text, *headline));
                for (const auto& link : links)
                    if (bench::BrowserText(Markup(text, link)) == asked) hrefs.push_back(link.href);
                suggestion = bench_.Suggest(front.page, asked);
                if (!suggestion.found) {
                    cause = RefusalCause(suggestion.reason);
                } else {
                    got = bench_.Run(suggestion, front.page);
                    cause = TitleCause(got.title, asked);
                    if (cause.empty() && std::ranges::find(hrefs, got.link) == hrefs.end())
                        cause =
                            got.link == kNotAvailable ? "link marker missing" : "link not the headline's own";
                }
            }
            Record(figures_.frontPages, "front page", front.file, cause, suggestion, asked, got,
                   headline == links.end() ? std::string() : headline->href);

            // The same site's page a month later.
            if (i + 1 >= fronts.size() || fronts[i + 1].site != front.site ||
                fronts[i + 1].month != front.month + 1)
                continue;
            const auto& later = fronts[i + 1];
            Extracted next;
            if (!suggestion.found) {
                cause = "no suggestion the month before";
            } else {
                ++figures_.pairsAfterFound;
                next = bench_.Run(suggestion, later.page);
                cause = NextMonthCause(next, {asked, got.title}, PageText(later.page));
            }
            Record(figures_.frontPagesNextMonth, "front page next month", later.file, cause, suggestion,
                   asked, next, "", false);
            if (cause == "title marker gone") {
                const auto repaired = bench_.RunRepaired(suggestion, later.page);
                if (repaired) next = *repaired;
                cause = repaired ? NextMonthCause(next, {asked, got.title}, PageText(later.page))
                                 : "no repair found";
            }
            Record(figures_.frontPagesRepaired, "front page next month, repaired", later.file, cause,
                   suggestion, asked, next, "", false);
        }
    }

private:
    // The headline a user picks on a front page: the first link text of headline length in a
    // heading or a teaser's title.
    static std::vector<bench::PageLink>::const_iterator
    ReaderPick(const std::string& text, const std::vector<bench::PageLink>& links) {
        return std::ranges::find_if(links, [&](const bench::PageLink& link) {
            const std::size_t length = bench::BrowserText(Markup(text, link)).size();
            return link.headline && length >= kHeadlineShortest && length <= kHeadlineLongest;
        });
    }

    // How many of the pairs give a current headline of the page with its own link, none of them
    // one of `before` nor one another pair gives too.
    static std::size_t Current(const std::vector<Extracted>& pairs, const std::vector<std::string>& before,
                               const std::string& page) {
        std::size_t current = 0;
        std::vector<std::string> seen = before;
        for (const auto& pair : pairs) {
            if (NextMonthCause(pair, seen, page).empty()) ++current;
            seen.push_back(pair.title);
        }
        return current;
    }

    static std::string Markup(const std::string& text, const bench::PageLink& link) {
        return text.substr(link.begin, link.end - link.begin);
    }

    std::string PageText(int page) const {
        return PageToText(corpus_.pages.at(static_cast<std::size_t>(page)).body, "text/html");
    }

    // An exact match is tried first, then the likelier mistakes are told apart. Without an
    // expected link, anything passes that is neither the error text, nor the feed's own link, nor
    // another item's.
    static std::string FeedLinkCause(const std::string& got, const std::string& wanted,
                                     const std::string& feed, const std::vector<bench::FeedItem>& items) {
        if (!wanted.empty() && got == wanted) return {};
        if (got == kNotAvailable) return "link marker missing";
        const auto own = bench::FeedOwnLinks(feed);
        if (std::ranges::find(own, got) != own.end()) return "the feed's own link";
        // Starts at 1 because item 0 is the one asked for.
        for (std::size_t i = 1; i < items.size(); ++i)
            if (items[i].link == got) return "another item's link";
        // An item with no link of its own: any link that is no other item's will do.
        if (wanted.empty()) return {};
        return "a link of the item that is not its own";
    }

    // A current headline: no error text, not last month's headline, and the text of one of the
    // new page's links, with that link.
    // `before` is last month's headline, as asked for and as the band showed it.
    static std::string NextMonthCause(const Extracted& next, const std::vector<std::string>& before,
                                      const std::string& page) {
        // There is no expected headline for a later month, so the title is judged by what it must
        // not be and by whether the page really links that text.
        if (next.title == NotFoundText()) return "title marker gone";
        for (const auto& old : before)
            if (Collapsed(next.title) == Collapsed(old)) return "last month's headline";
        // Collects the target of each link whose cleaned-up text is the title shown.
        // CleanUpHeadline is used here, not BrowserText, so that the link's text takes the form
        // the band shows.
        std::vector<std::string> hrefs;
        for (const auto& link : bench::PageLinks(page))
            if (CleanUpHeadline(std::string_view(page).substr(link.begin, link.end - link.begin)) ==
                next.title)
                hrefs.push_back(link.href);
        // An empty title is refused even when links match it, as a link around a picture alone
        // might.
        if (hrefs.empty() || next.title.empty())
            return next.title.ends_with(kCutMark) ? "text cut at the length cap" : "not a link's text";
        if (next.link == kNotAvailable) return "link marker gone";
        if (std::ranges::find(hrefs, next.link) == hrefs.end()) return "link of another element";
        return {};
    }

    void Record(Tally& tally, const char* kind, const std::string& file, const std::string& cause,
                const Suggestion& suggestion, const std::string& asked, const Extracted& got,
                const std::string& wantedLink, bool onTheDay = true) {
        scores_.Count(tally, cause.empty());
        if (!cause.empty() && onTheDay && suggestion.found) ++figures_.shownButWrong;
        scores_.Add({kind, file, cause, asked, {got.title, got.link}, wantedLink, MarkersText(suggestion)});
    }

    Bench& bench_;
    Corpus& corpus_;
    Scores& scores_;
    Figures& figures_;
};

double Percent(const Tally& tally) {
    // A tally with nothing asked for prints 0 % instead of dividing by zero.
    return tally.of == 0 ? 0 : 100.0 * tally.found / tally.of;
}

void PrintTally(const char* what, const Tally& tally, const char* target) {
    std::printf("  %-34s %4d of %4d %6.1f %%   target %s\n", what, tally.found, tally.of, Percent(tally),
                target);
}

// Takes a copy, so the caller's order is kept. With an even count it gives the upper of the two
// middle values: index 2, the third, of four.
double Median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? 0 : values[values.size() / 2];
}

void PrintTimes(const char* what, const char* referenceName, const Bench& bench, const Corpus& corpus,
                double Bench::Time::*measured, double Bench::Time::*reference) {
    // Without this, the largest element of an empty list would be read below.
    if (bench.Times().empty()) return;
    std::vector<double> figures;
    std::vector<double> references;
    for (const auto& time : bench.Times()) {
        figures.push_back(time.*measured);
        references.push_back(time.*reference);
    }
    // Looks for the largest measured time, not the largest ratio. The reference printed beside it
    // belongs to the same page, whereas the two medians above may come from different pages.
    const auto& slowest = *std::ranges::max_element(bench.Times(), {}, measured);
    const auto page = static_cast<std::size_t>(slowest.page);
    std::printf("  %s, beside %s:\n", what, referenceName);
    std::printf("    median  %8.2f ms   reference %8.2f ms  %6.1fx\n", Median(figures) * 1e3,
                Median(references) * 1e3, Median(figures) / Median(references));
    std::printf("    largest %8.2f ms   reference %8.2f ms  %6.1fx   %s, %.0f KB\n", slowest.*measured * 1e3,
                slowest.*reference * 1e3, slowest.*measured / slowest.*reference,
                corpus.names.at(page).c_str(), static_cast<double>(corpus.pages.at(page).body.size()) / 1e3);
}

void PrintFigures(const Figures& figures, const Bench& bench, double peakBefore, const Corpus& corpus) {
    std::printf("Headlines found, the suggested entries run as the band runs them:\n");
    PrintTally("articles", figures.articles, ">= 95 %");
    PrintTally("  with the article's own address", figures.articlesOwnAddress, ">= 95 %");
    PrintTally("feeds on day one", figures.feedsDayOne, "all");
    PrintTally("feeds the next day", figures.feedsNextDay, "all");
    PrintTally("front pages on the day", figures.frontPages, ">= 95 %");
    PrintTally("front pages a month later", figures.frontPagesNextMonth, "");
    const Tally afterFound{figures.frontPagesNextMonth.found, figures.pairsAfterFound};
    PrintTally("  of those found the month before", afterFound, ">= 80 %");
    PrintTally("  with the broken ones repaired", figures.frontPagesRepaired, ">= 95 %");
    std::printf("  offered as found on the day, yet wrong: %d\n", figures.shownButWrong);
    std::printf("\nA front page's list of headlines, and five of them suggested at once (--count 5):\n");
    PrintTally("reader's pick among the first ten", figures.pickListed, "all");
    PrintTally("five right headlines on the day", figures.fiveOnTheDay, ">= 90 %");
    PrintTally("4 of 5 still current a month later", figures.fiveNextMonth, ">= 80 %");
    std::printf("  current headlines a month later: %d of %d\n", figures.fiveNextMonthRight,
                figures.fiveNextMonth.of * static_cast<int>(kListed));

    std::printf("\nTime of %zu suggestions, each the best of %d rounds, beside a reference:\n",
                bench.Times().size(), kRounds);
    PrintTimes("whole (fetch, conversion, markers, check)", "its fetch, conversion and find pass", bench,
               corpus, &Bench::Time::whole, &Bench::Time::fetchAndFind);
    PrintTimes("markers alone, on the converted page", "a find pass over it", bench, corpus,
               &Bench::Time::markers, &Bench::Time::find);
    std::printf("  target: median < 100 ms\n");
    std::printf("\nPeak memory %.1f MiB; before the first suggestion (corpus in memory, site up) %.1f MiB\n",
                PeakMiB(), peakBefore);
}

void PrintCauses(const Scores& scores) {
    std::printf("\nFailures by cause:\n");
    // A map keeps the order of its keys, so the causes are copied to be ordered by number of
    // files. The stable sort leaves causes with equal counts in alphabetical order.
    std::vector<std::pair<std::string, std::vector<std::string>>> causes(scores.ByCause().begin(),
                                                                         scores.ByCause().end());
    std::ranges::stable_sort(causes,
                             [](const auto& a, const auto& b) { return a.second.size() > b.second.size(); });
    for (const auto& [cause, files] : causes) {
        std::string examples;
        // At most three names a cause, those over 40 characters cut to their first 12.
        for (std::size_t i = 0; i < files.size() && i < 3; ++i)
            // Articles are named by a hash: its first characters tell them apart.
            examples += (i == 0 ? "" : ", ") + (files[i].size() > 40 ? files[i].substr(0, 12) : files[i]);
        std::printf("  %3zu  %-52s e.g. %s\n", files.size(), cause.c_str(), examples.c_str());
    }
}

void WriteDetails(const Scores& scores, const std::string& path) {
    std::ofstream out(path);
    // The columns must stay in the order in which the loop below writes them.
    out << "kind\tfile\tcause\tasked\textracted title\textracted link\twanted link\tmarkers\n";
    for (const auto& check : scores.Checks())
        out << check.kind << '\t' << check.file << '\t' << (check.cause.empty() ? "found" : check.cause)
            << '\t' << check.asked << '\t' << check.got.title << '\t' << check.got.link << '\t'
            << check.wantedLink << '\t' << check.markers << '\n';
}

} // namespace
} // namespace zorvel

int main(int argc, char** argv) {
    using namespace zorvel;
    std::string folder = ZORVEL_SOURCE_DIR "/../shared/corpus";
    if (const char* named = std::getenv("ZORVEL_CORPUS"); named != nullptr && *named != '\0') folder = named;
    std::string detailsFile;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--corpus" && i + 1 < argc) {
            folder = argv[++i];
        } else if (argument == "--details" && i + 1 < argc) {
            detailsFile = argv[++i];
        } else {
            std::fprintf(stderr, "usage: bench_suggest [--corpus DIR] [--details FILE]\n");
            return 2;
        }
    }
    if (!std::filesystem::exists(folder + "/README.md")) {
        std::printf("bench_suggest: no corpus at %s (name its folder with --corpus DIR or ZORVEL_CORPUS); "
                    "skipped.\n",
                    folder.c_str());
        return 0;
    }

    Corpus corpus = ReadCorpus(folder);
    bench::LocalSites sites(1, std::chrono::milliseconds(0),
                            [&corpus](int n, const httplib::Request& request, httplib::Response& response) {
                                test::Answer(request, response, corpus.pages.at(static_cast<std::size_t>(n)));
                            });
    const double peakBefore = PeakMiB();
    Bench bench(sites);
    Scores scores;
    Figures figures;
    Judge judge(bench, corpus, scores, figures);
    judge.Articles();
    judge.Feeds();
    judge.FrontPages();
    judge.FrontPageLists();

    std::printf("Marker suggestion on the real pages of %s, served from 127.0.0.1:\n\n", folder.c_str());
    PrintFigures(figures, bench, peakBefore, corpus);
    PrintCauses(scores);
    if (!detailsFile.empty()) {
        WriteDetails(scores, detailsFile);
        std::printf("\nEach headline asked for, what came back and why it failed: %s\n", detailsFile.c_str());
    }
    return 0;
}
