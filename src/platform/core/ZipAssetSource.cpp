#include "platform/core/ZipAssetSource.h"

#include <zip.h>

#include <algorithm>

namespace platform {

namespace {

// What one read asks of libzip: memory is touched no faster than data arrives.
constexpr uint64_t kChunk = uint64_t(1) << 20;

}  // namespace

std::unique_ptr<ZipAssetSource> ZipAssetSource::Open(const std::filesystem::path& file, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, code);
        error = "cannot open the assets archive " + file.string() + ": " + zip_error_strerror(&reason);
        zip_error_fini(&reason);
        return nullptr;
    }
    return std::unique_ptr<ZipAssetSource>(new ZipAssetSource(archive, file));
}

ZipAssetSource::ZipAssetSource(zip_t* archive, std::filesystem::path file)
    : mArchive(archive), mFile(std::move(file)) {}

ZipAssetSource::~ZipAssetSource() {
    zip_discard(mArchive);
}

std::string ZipAssetSource::Describe() const {
    return "the assets archive " + mFile.string();
}

bool ZipAssetSource::Has(const std::string& file) const {
    std::lock_guard lock(mLock);
    return zip_name_locate(mArchive, file.c_str(), 0) >= 0;
}

bool ZipAssetSource::Read(const std::string& file, std::vector<uint8_t>& out, std::string& error,
                          uint64_t limit) const {
    std::lock_guard lock(mLock);
    const std::string where = file + " in " + mFile.string();
    const zip_int64_t index = zip_name_locate(mArchive, file.c_str(), 0);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(mArchive, zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        error = "no file " + where;
        return false;
    }
    const std::string declared = std::to_string(stat.size);
    if (stat.size > limit) {
        error = where + " declares " + declared + " bytes, more than the " + std::to_string(limit) +
                " it may hold";
        return false;
    }
    zip_file_t* entry = zip_fopen_index(mArchive, zip_uint64_t(index), 0);
    if (!entry) {
        error = "cannot open " + where + ": " + zip_strerror(mArchive);
        return false;
    }
    // The declared size is only a claim: room for it is reserved (within
    // the limit), but filled a chunk at a time with what the entry really
    // holds, and never past the claim.
    out.clear();
    out.reserve(size_t(stat.size));
    std::string why;
    while (why.empty() && out.size() < stat.size) {
        const size_t at = out.size();
        out.resize(at + size_t(std::min<uint64_t>(kChunk, stat.size - at)));
        const zip_int64_t got = zip_fread(entry, out.data() + at, out.size() - at);
        out.resize(at + size_t(std::max<zip_int64_t>(got, 0)));
        if (got < 0)
            why = zip_file_strerror(entry);
        else if (got == 0)
            why = "it ends after " + std::to_string(at) + " of the " + declared + " bytes it declares";
    }
    // The checksum is compared when the end is reached, so a damaged entry
    // fails on the read that finds the end.
    if (why.empty()) {
        uint8_t beyond = 0;
        const zip_int64_t got = zip_fread(entry, &beyond, 1);
        if (got < 0)
            why = zip_file_strerror(entry);
        else if (got > 0)
            why = "it holds more than the " + declared + " bytes it declares";
    }
    zip_fclose(entry);
    if (why.empty()) return true;
    out.clear();
    out.shrink_to_fit();
    error = "cannot read " + where + ": " + why;
    return false;
}

}  // namespace platform
