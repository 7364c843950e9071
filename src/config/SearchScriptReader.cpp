#include "config/SearchScriptReader.h"

#include "base/Cp1252.h"
#include "base/FileEncoding.h"
#include "base/FileNames.h"
#include "base/TextFile.h"
#include "base/TextHelpers.h"
#include "base/UserInformation.h"

#include <optional>

namespace zorvel {
namespace {

// Reads one script file, continuing the entry left current by the file before.
class ScriptFileReader {
public:
    explicit ScriptFileReader(SearchScript& script) : script_(script) {}

    void Read(const std::filesystem::path& path) {
        if (error_) return;
        const auto bytes = ReadFileBytes(path);
        if (!bytes) {
            error_ = ScriptError{path.filename().string() + FromUtf8(" : lecture impossible (") +
                                 SystemReason(bytes.error().code) + ")."};
            return;
        }
        ReadText(*bytes, path.filename().string());
    }

    // Reading stops at the first line in error.
    void ReadText(const std::string& bytes, const std::string& fileName) {
        if (error_) return;
        fileName_ = fileName;
        lines_ = SplitLines(DecodeFileText(bytes).text);
        for (index_ = 0; index_ < lines_.size() && !error_; ++index_) {
            auto line = TrimSpaces(lines_[index_]);
            std::string key, value;
            if (line.empty() || line.front() == ';' || !SplitKeyValue(line, key, value)) continue;
            HandleKey(key, value);
        }
    }

    // Closes the entry still open at the end of the files; the number of entries, or the error
    // that stopped the reading.
    Result<int, ScriptError> Finish() {
        if (error_) return *error_;
        CloseEntry();
        return count_;
    }

private:
    void HandleKey(const std::string& key, const std::string& value) {
        if (key == "SEARCHTYPE") {
            if (const auto type = WholeNumber(key, value)) StartEntry(*type);
        } else if (key == "SENDCOOKIE") {
            ReadCookieBlock();
        } else if (openEntry_) {
            SetField(*openEntry_, key, value);
        }
        // Keys before the first SEARCHTYPE have no entry to go to and are dropped.
    }

    void CloseEntry() {
        if (!openEntry_) return;
        script_.push_back(std::move(*openEntry_));
        openEntry_.reset();
        ++count_;
    }

    void StartEntry(int searchType) {
        CloseEntry();
        openEntry_.emplace();
        openEntry_->searchType = searchType;
        if (searchType < 2) openEntry_->searchItems.emplace();
    }

    void SetField(SearchEntry& entry, const std::string& key, const std::string& value) {
        if (key == "SEARCHURL")
            entry.value = PageAddress(entry, value);
        else if (key == "CAPTION")
            entry.caption = value;
        else if (key == "SETUSER")
            entry.user = value;
        else if (key == "SETPASSWORD")
            entry.password = value;
        else if (key == "USEPROXY")
            entry.useProxy = WholeNumber(key, value).value_or(0);
        else if (key == "PROXYADDRESS")
            entry.proxyAddress = value;
        else if (key == "PROXYPORT")
            entry.proxyPort = WholeNumber(key, value).value_or(0);
        else if (key == "PROXYUSER")
            entry.proxyUser = value;
        else if (key == "PROXYPASSWORD")
            entry.proxyPassword = value;
        else if (key == "SEARCHITEM" || key == "SEARCHITEMBEGIN" || key == "SEARCHITEMEND") {
            // A page entry has no marker list; its marker lines are dropped.
            if (entry.searchItems)
                entry.searchItems->push_back({value, key == "SEARCHITEMBEGIN", key == "SEARCHITEMEND"});
        }
    }

    // The lines up to a line reading ENDCOOKIE in any letter case, taken raw. A block that
    // reaches the end of the file keeps the lines read.
    void ReadCookieBlock() {
        std::string cookie;
        while (++index_ < lines_.size() && AsciiUpper(lines_[index_]) != "ENDCOOKIE")
            cookie += lines_[index_] + '\n';
        if (openEntry_) openEntry_->cookie = std::move(cookie);
    }

    // A value that is not a whole number stops the reading.
    std::optional<int> WholeNumber(const std::string& key, const std::string& value) {
        int number = 0;
        if (ParseWholeNumber(value, number)) return number;
        LineError(key + FromUtf8(" attend un nombre entier (« ") + value + FromUtf8(" »)."));
        return std::nullopt;
    }

    // A page's address whose password libcurl would cut at a raw '/', '?' or '#' is not fetched:
    // it stops the reading.
    std::string PageAddress(const SearchEntry& entry, const std::string& value) {
        if (entry.searchType != PageEntry || !UserInformationUnreadable(value)) return value;
        LineError(UnreadableUserInformationMessage(value));
        return {};
    }

    void LineError(const std::string& what) {
        error_ = ScriptError{fileName_ + FromUtf8(", ligne ") + std::to_string(index_ + 1) + " : " + what};
    }

    std::optional<ScriptError> error_;
    SearchScript& script_;
    // An entry is open until the next SEARCHTYPE or the end of the files.
    std::optional<SearchEntry> openEntry_;
    int count_ = 0;
    std::string fileName_;
    std::vector<std::string> lines_;
    std::size_t index_ = 0;
};

} // namespace

ScriptError ScriptNotUpdated(const std::string& fileName, const FileError& error) {
    return {fileName + FromUtf8(" : mise à jour impossible (") + SystemReason(error.code) + ")."};
}

Result<SearchScript, ScriptError> ReadSearchEntries(const std::string& bytes, const std::string& fileName) {
    return ReadSearchTexts({{bytes, fileName}});
}

Result<int, ScriptError> CountSearchEntries(const std::string& bytes, const std::string& fileName) {
    auto entries = ReadSearchEntries(bytes, fileName);
    if (!entries) return entries.error();
    return static_cast<int>(entries->size());
}

Result<SearchScript, ScriptError> ReadSearchTexts(const std::vector<ScriptFileText>& files) {
    SearchScript script;
    ScriptFileReader reader(script);
    for (const auto& file : files)
        reader.ReadText(file.bytes, file.name);
    if (auto read = reader.Finish(); !read) return read.error();
    return script;
}

Result<int, ScriptError> ReadSearchScript(const std::filesystem::path& folder, SearchScript& script) {
    ScriptFileReader reader(script);
    for (const char* name : {kScriptFileName, kUserScriptFileName})
        if (auto path = FindFileNoCase(folder, name)) reader.Read(*path);
    return reader.Finish();
}

} // namespace zorvel
