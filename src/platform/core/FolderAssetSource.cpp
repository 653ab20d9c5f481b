/*
 * Serves asset names from loose files on disk. A name is resolved in one place, first against the
 * root folder and then against a table of placed files, and both the existence test and the reader
 * go through it, so they agree on which file a name means. Listing merges the same two sources.
 */
#include "platform/core/FolderAssetSource.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace platform {

namespace fs = std::filesystem;

FolderAssetSource::FolderAssetSource(fs::path root) : mRoot(std::move(root)) {}

// Placing the same name again replaces the earlier path; the disk is not touched until the name is
// looked up.
void FolderAssetSource::Place(const std::string& file, fs::path onDisk) {
    mPlaced[file] = std::move(onDisk);
}

std::string FolderAssetSource::Describe() const {
    return "the assets folder " + mRoot.string();
}

// A regular file under the root wins over a placed one. When neither exists the path under the
// root is returned, so the message in Read names the expected location.
fs::path FolderAssetSource::PathOf(const std::string& file) const {
    std::error_code ec;
    const fs::path inside = mRoot / file;
    if (fs::is_regular_file(inside, ec)) return inside;
    if (auto it = mPlaced.find(file); it != mPlaced.end()) return it->second;
    return inside;
}

bool FolderAssetSource::Has(const std::string& file) const {
    std::error_code ec;
    return fs::is_regular_file(PathOf(file), ec);
}

bool FolderAssetSource::Read(const std::string& file, std::vector<uint8_t>& out, std::string& error,
                             uint64_t limit) const {
    const fs::path path = PathOf(file);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        error = "no file " + path.string();
        return false;
    }
    // A file of exactly `limit` bytes passes. Checking before opening keeps an oversized file out
    // of memory.
    if (const uintmax_t size = fs::file_size(path, ec); !ec && size > limit) {
        error = path.string() + " is " + std::to_string(size) + " bytes, more than the " +
                std::to_string(limit) + " it may hold";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path.string();
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read " + path.string();
        return false;
    }
    return true;
}

std::optional<std::vector<std::string>> FolderAssetSource::Walk() const {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(mRoot, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), mRoot, ec).generic_string());
    // A placed name that also exists under the root is listed once.
    for (const auto& [file, path] : mPlaced)
        if (std::find(files.begin(), files.end(), file) == files.end()) files.push_back(file);
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace platform
