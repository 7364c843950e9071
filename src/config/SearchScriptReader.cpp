#include "config/SearchScriptReader.h"

#include "base/Cp1252.h"
#include "base/FileNames.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"

#include <optional>
#include <system_error>

namespace zorvel {
namespace {

// Reads one script file, continuing the entry left current by the file before.
class ScriptFileReader {
public:
    explicit ScriptFileReader(SearchScript& script) : script_(script) {}

    void Read(const std::filesystem::path& path) {
        std::string bytes;
        try {
            bytes = ReadFileBytes(path);
        } catch (const std::system_error& error) {
            throw ScriptError(path.filename().string() + FromUtf8(" : lecture impossible (") +
                              SystemReason(error.code()) + ").");
        }
        ReadText(bytes, path.filename().string());
    }

    void ReadText(const std::string& bytes, const std::string& fileName) {
        fileName_ = fileName;
        lines_ = SplitLines(bytes);
        for (index_ = 0; index_ < lines_.size(); ++index_) {
            auto line = TrimSpaces(lines_[index_]);
            std::string key, value;
            if (line.empty() || line.front() == ';' || !SplitKeyValue(line, key, value)) continue;
            HandleKey(key, value);
        }
    }

    // Closes the entry still open at the end of the files; returns the number of entries.
    int Finish() {
        if (openEntry_) {
            script_.push_back(std::move(*openEntry_));
            openEntry_.reset();
            ++count_;
        }
        return count_;
    }

private:
    void HandleKey(const std::string& key, const std::string& value) {
        if (key == "SEARCHTYPE") {
            StartEntry(WholeNumber(key, value));
        } else if (key == "SENDCOOKIE") {
            ReadCookieBlock();
        } else if (openEntry_) {
            SetField(*openEntry_, key, value);
        }
        // Keys before the first SEARCHTYPE have no entry to go to and are dropped.
    }

    void StartEntry(int searchType) {
        Finish();
        openEntry_.emplace();
        openEntry_->SearchType = searchType;
        if (searchType < 2) openEntry_->SearchItems.emplace();
    }

    void SetField(SearchEntry& entry, const std::string& key, const std::string& value) {
        if (key == "SEARCHURL")
            entry.Value = value;
        else if (key == "CAPTION")
            entry.Caption = value;
        else if (key == "SETUSER")
            entry.User = value;
        else if (key == "SETPASSWORD")
            entry.Password = value;
        else if (key == "USEPROXY")
            entry.UseProxy = WholeNumber(key, value);
        else if (key == "PROXYADDRESS")
            entry.ProxyAddress = value;
        else if (key == "PROXYPORT")
            entry.ProxyPort = WholeNumber(key, value);
        else if (key == "PROXYUSER")
            entry.ProxyUser = value;
        else if (key == "PROXYPASSWORD")
            entry.ProxyPassword = value;
        else if (key == "SEARCHITEM" || key == "SEARCHITEMBEGIN" || key == "SEARCHITEMEND") {
            // A page entry has no marker list; its marker lines are dropped.
            if (entry.SearchItems)
                entry.SearchItems->push_back({value, key == "SEARCHITEMBEGIN", key == "SEARCHITEMEND"});
        }
    }

    // The lines up to a line reading ENDCOOKIE in any letter case, taken raw. A block that
    // reaches the end of the file keeps the lines read.
    void ReadCookieBlock() {
        std::string cookie;
        while (++index_ < lines_.size() && AsciiUpper(lines_[index_]) != "ENDCOOKIE")
            cookie += lines_[index_] + '\n';
        if (openEntry_) openEntry_->Cookie = std::move(cookie);
    }

    int WholeNumber(const std::string& key, const std::string& value) const {
        int number = 0;
        if (!ParseWholeNumber(value, number))
            throw ScriptError(fileName_ + FromUtf8(", ligne ") + std::to_string(index_ + 1) + " : " + key +
                              FromUtf8(" attend un nombre entier (« ") + value + FromUtf8(" »)."));
        return number;
    }

    SearchScript& script_;
    // An entry is open until the next SEARCHTYPE or the end of the files.
    std::optional<SearchEntry> openEntry_;
    int count_ = 0;
    std::string fileName_;
    std::vector<std::string> lines_;
    std::size_t index_ = 0;
};

} // namespace

SearchScript ReadSearchEntries(const std::string& bytes, const std::string& fileName) {
    SearchScript script;
    ScriptFileReader reader(script);
    reader.ReadText(bytes, fileName);
    reader.Finish();
    return script;
}

int CountSearchEntries(const std::string& bytes, const std::string& fileName) {
    return static_cast<int>(ReadSearchEntries(bytes, fileName).size());
}

int ReadSearchScript(const std::filesystem::path& folder, SearchScript& script) {
    ScriptFileReader reader(script);
    for (const char* name : {kScriptFileName, kUserScriptFileName})
        if (auto path = FindFileNoCase(folder, name)) reader.Read(*path);
    return reader.Finish();
}

} // namespace zorvel
