#include "PngImage.hpp"

#include <png.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Orvyn::Png {

namespace {

std::string shown(const std::filesystem::path &path)
{
    return path.string();
}

// libpng reports errors through a callback that must not return: it
// records the message here and jumps back to the setjmp of the call that
// is running, which turns it into a PngError.
// libpng often says what was wrong in a warning just before its error
// ("Image width is zero in IHDR", then "Invalid IHDR data"): the last
// warning is kept to go with the error.
struct ErrorState {
    char message[512] = {};
    char warning[256] = {};
};

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto *state = static_cast<ErrorState *>(png_get_error_ptr(png));
    const char *what = message != nullptr ? message : "unknown error";
    if (state->warning[0] != '\0')
        std::snprintf(state->message, sizeof state->message, "%s (%s)", what, state->warning);
    else
        std::snprintf(state->message, sizeof state->message, "%s", what);
    png_longjmp(png, 1);
}

// Warnings alone (an unknown chunk, a bad gamma value) change nothing we use.
void onWarning(png_structp png, png_const_charp message)
{
    auto *state = static_cast<ErrorState *>(png_get_error_ptr(png));
    std::snprintf(state->warning, sizeof state->warning, "%s", message != nullptr ? message : "");
}

struct FileCloser {
    void operator()(std::FILE *file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

class ReadStruct {
public:
    explicit ReadStruct(ErrorState &error)
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr)
    {
    }
    ~ReadStruct() { png_destroy_read_struct(&png_, info_ != nullptr ? &info_ : nullptr, nullptr); }
    ReadStruct(const ReadStruct &) = delete;
    ReadStruct &operator=(const ReadStruct &) = delete;
    bool valid() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

class WriteStruct {
public:
    explicit WriteStruct(ErrorState &error)
        : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, onError, onWarning)),
          info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr)
    {
    }
    ~WriteStruct() { png_destroy_write_struct(&png_, info_ != nullptr ? &info_ : nullptr); }
    WriteStruct(const WriteStruct &) = delete;
    WriteStruct &operator=(const WriteStruct &) = delete;
    bool valid() const { return png_ != nullptr && info_ != nullptr; }
    png_structp png() const { return png_; }
    png_infop info() const { return info_; }

private:
    png_structp png_;
    png_infop info_;
};

// What libpng decodes. Lives in the caller's frame, outside the jump: the
// functions below that libpng may jump out of hold nothing that needs
// destroying.
struct Decoded {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int channels = 0;
    bool interlaced = false;
    std::vector<unsigned char> row;   // one row, or every row when interlaced
    std::vector<std::uint16_t> samples;
};

// libpng's own reader says only "Read Error" when a file is cut short.
void readBytes(png_structp png, png_bytep data, std::size_t length)
{
    auto *file = static_cast<std::FILE *>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, file) != length)
        png_error(png, std::ferror(file) != 0 ? std::strerror(errno) : "the file ends before the image does");
}

// The header alone: nothing is sized from it here.
void readHeader(png_structp png, png_infop info, std::FILE *file, Decoded &out)
{
    png_set_read_fn(png, file, readBytes);
    png_set_sig_bytes(png, 8);
    // Our own check below says what the limit is; libpng's stays as a
    // backstop for absurd sizes.
    png_set_user_limits(png, PNG_USER_WIDTH_MAX, PNG_USER_HEIGHT_MAX);
    png_read_info(png, info);
    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
}

void sampleRow(const unsigned char *from, std::size_t count, int bitDepth, std::vector<std::uint16_t> &to)
{
    for (std::size_t i = 0; i < count; ++i)
        to.push_back(bitDepth == 16 ? static_cast<std::uint16_t>((from[2 * i] << 8) | from[2 * i + 1]) : from[i]);
}

void decode(png_structp png, png_infop info, const ReadLimits &limits, Decoded &out)
{
    const int colourType = png_get_color_type(png, info);
    const int fileDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && fileDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        png_set_tRNS_to_alpha(png);
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);

    out.bitDepth = png_get_bit_depth(png, info);
    out.channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    const std::size_t perRow = static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.channels);
    const std::size_t total = perRow * out.height;
    if (passes > 1) {
        // Interlaced rows arrive in passes over the whole image, which has
        // to be there from the start: only within the budget.
        if (rowBytes * out.height > limits.upfrontBytes)
            png_error(png, "an interlaced image this large is not read (the limit is the upfront budget)");
        out.row.resize(rowBytes * out.height);
        std::vector<png_bytep> rows(out.height);
        for (png_uint_32 y = 0; y < out.height; ++y)
            rows[y] = out.row.data() + rowBytes * y;
        png_read_image(png, rows.data());
        rows = {};
        out.samples.reserve(total);
        for (png_uint_32 y = 0; y < out.height; ++y)
            sampleRow(out.row.data() + rowBytes * y, perRow, out.bitDepth, out.samples);
        out.row = {};
    } else {
        // Row by row: beyond the budget, memory grows only with rows that
        // were really in the file.
        out.row.resize(rowBytes);
        out.samples.reserve(std::min(total, limits.upfrontBytes / sizeof(std::uint16_t)));
        for (png_uint_32 y = 0; y < out.height; ++y) {
            png_read_row(png, out.row.data(), nullptr);
            sampleRow(out.row.data(), perRow, out.bitDepth, out.samples);
        }
    }
    png_read_end(png, nullptr);
}

int colourTypeOf(Channels channels)
{
    switch (channels) {
    case Channels::Grey:
        return PNG_COLOR_TYPE_GRAY;
    case Channels::GreyAlpha:
        return PNG_COLOR_TYPE_GRAY_ALPHA;
    case Channels::Rgb:
        return PNG_COLOR_TYPE_RGB;
    case Channels::Rgba:
        break;
    }
    return PNG_COLOR_TYPE_RGBA;
}

// Row buffer of the caller's frame, as in Decoded.
// libpng's own writer says only "Write Error"; the system says why.
void writeBytes(png_structp png, png_bytep data, std::size_t length)
{
    auto *file = static_cast<std::FILE *>(png_get_io_ptr(png));
    if (std::fwrite(data, 1, length, file) != length)
        png_error(png, std::strerror(errno));
}

void flushBytes(png_structp png)
{
    auto *file = static_cast<std::FILE *>(png_get_io_ptr(png));
    if (std::fflush(file) != 0)
        png_error(png, std::strerror(errno));
}

void encode(png_structp png, png_infop info, std::FILE *file, const PngImage &image, std::vector<unsigned char> &row)
{
    png_set_write_fn(png, file, writeBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 image.bitDepth, colourTypeOf(image.channels), PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const std::size_t samplesPerRow = static_cast<std::size_t>(image.width) * image.channelCount();
    row.resize(samplesPerRow * (image.bitDepth == 16 ? 2 : 1));
    for (int y = 0; y < image.height; ++y) {
        const std::uint16_t *samples = image.samples.data() + samplesPerRow * y;
        for (std::size_t i = 0; i < samplesPerRow; ++i) {
            if (image.bitDepth == 16) { // PNG stores 16-bit samples big-endian
                row[2 * i] = static_cast<unsigned char>(samples[i] >> 8);
                row[2 * i + 1] = static_cast<unsigned char>(samples[i] & 0xFF);
            } else {
                row[i] = static_cast<unsigned char>(samples[i]);
            }
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
}

void checkWritable(const PngImage &image, const std::filesystem::path &path)
{
    if (image.bitDepth != 8 && image.bitDepth != 16)
        throw PngError("cannot write " + shown(path) + ": bit depth " + std::to_string(image.bitDepth) +
                       " (8 or 16 only)");
    if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide)
        throw PngError("cannot write " + shown(path) + ": size " + std::to_string(image.width) + " x " +
                       std::to_string(image.height));
    const std::size_t expected =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * image.channelCount();
    if (image.samples.size() != expected)
        throw PngError("cannot write " + shown(path) + ": the image holds " + std::to_string(image.samples.size()) +
                       " samples, not " + std::to_string(expected));
}

// Writes to an open file; the caller closes it.
void writeToFile(std::FILE *file, const PngImage &image, const std::filesystem::path &path)
{
    ErrorState error;
    WriteStruct write(error);
    if (!write.valid())
        throw PngError("cannot write " + shown(path) + ": out of memory");
    std::vector<unsigned char> row;
    if (setjmp(png_jmpbuf(write.png())) != 0)
        throw PngError("cannot write " + shown(path) + ": " + error.message);
    encode(write.png(), write.info(), file, image, row);
}

// Closes the file, reporting a write that failed late (a full disk shows
// only when buffered data is flushed).
void closeWritten(File file, const std::filesystem::path &path)
{
    const bool failed = std::fflush(file.get()) != 0 || std::ferror(file.get()) != 0;
    const int flushError = errno;
    const bool closeFailed = std::fclose(file.release()) != 0;
    if (failed || closeFailed)
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(failed ? flushError : errno));
}

} // namespace

PngImage PngImage::blank(int width, int height, int bitDepth, Channels channels)
{
    if (bitDepth != 8 && bitDepth != 16)
        throw PngError("a PNG image has 8 or 16 bits per sample, not " + std::to_string(bitDepth));
    if (width < 0 || height < 0 || width > kMaxSide || height > kMaxSide)
        throw PngError("image size " + std::to_string(width) + " x " + std::to_string(height) + " out of range");
    PngImage image;
    image.width = width;
    image.height = height;
    image.bitDepth = bitDepth;
    image.channels = channels;
    image.samples.assign(static_cast<std::size_t>(width) * height * image.channelCount(), 0);
    return image;
}

PngImage readPng(const std::filesystem::path &path, const ReadLimits &limits)
{
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw PngError("cannot read " + shown(path) + ": it is a folder");
    File file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw PngError("cannot read " + shown(path) + ": " + std::strerror(errno));
    unsigned char signature[8] = {};
    if (std::fread(signature, 1, sizeof signature, file.get()) != sizeof signature ||
        png_sig_cmp(signature, 0, sizeof signature) != 0)
        throw PngError("cannot read " + shown(path) + ": not a PNG file");

    ErrorState error;
    ReadStruct read(error);
    if (!read.valid())
        throw PngError("cannot read " + shown(path) + ": out of memory");
    Decoded decoded;
    if (setjmp(png_jmpbuf(read.png())) != 0)
        throw PngError("cannot read " + shown(path) + ": " + error.message);
    readHeader(read.png(), read.info(), file.get(), decoded);
    if (decoded.width > static_cast<png_uint_32>(limits.maxSide) ||
        decoded.height > static_cast<png_uint_32>(limits.maxSide))
        throw PngError("cannot read " + shown(path) + ": the image is " + std::to_string(decoded.width) + " x " +
                       std::to_string(decoded.height) + ", larger than " + std::to_string(limits.maxSide) +
                       " pixels on a side, the largest taken");
    decode(read.png(), read.info(), limits, decoded);

    PngImage image;
    image.width = static_cast<int>(decoded.width);
    image.height = static_cast<int>(decoded.height);
    image.bitDepth = decoded.bitDepth;
    image.channels = static_cast<Channels>(decoded.channels);
    image.samples = std::move(decoded.samples);
    return image;
}

void writePng(const std::filesystem::path &path, const PngImage &image)
{
    checkWritable(image, path);
    File file(std::fopen(path.c_str(), "wb"));
    if (!file)
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(errno));
    writeToFile(file.get(), image, path);
    closeWritten(std::move(file), path);
}

namespace {

// Where writing to `path` lands: the file a chain of symbolic links ends
// at, so that the link stays a link (a link that leads nowhere yet names
// the file to make).
std::filesystem::path finalTarget(const std::filesystem::path &path)
{
    std::filesystem::path target = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(target, ec)))
            return target;
        const std::filesystem::path next = std::filesystem::read_symlink(target, ec);
        if (ec)
            throw PngError("cannot write " + shown(path) + ": " + ec.message());
        target = next.is_absolute() ? next : target.parent_path() / next;
    }
    throw PngError("cannot write " + shown(path) + ": " + std::strerror(ELOOP));
}

// A new file beside `target` under a short name of our own (whatever the
// length of the target's name), open for writing, made with `mode`.
int makeTemporary(const std::filesystem::path &target, mode_t mode, std::filesystem::path &temporary)
{
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / (".qx-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + ".tmp");
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Why no file could be made beside `target`, from the error of the attempt.
// The bare system text misleads here: a folder such as /proc exists and
// yet answers "No such file or directory" to a new name in it.
std::string whyNoNewFile(const std::filesystem::path &target, int error)
{
    const std::string folder = target.has_parent_path() ? shown(target.parent_path()) : ".";
    switch (error) {
    case EACCES:
    case EPERM:
        return "no permission to make a file in the folder " + folder;
    case EROFS:
        return "the folder " + folder + " is on a read-only file system";
    default:
        return "the folder " + folder + " takes no new file (" + std::strerror(error) + ")";
    }
}

// Where writing `path` in place goes.
struct Destination {
    bool inPlace = false;         // a device or a pipe, written as it is
    std::filesystem::path target; // otherwise the file a new one is renamed over
    bool exists = false;
    mode_t mode = 0666;           // what the new file is made with
};

Destination destinationOf(const std::filesystem::path &path)
{
    // What the name leads to, through every link (/dev/stdout included).
    struct stat existing {};
    Destination destination;
    destination.exists = ::stat(path.c_str(), &existing) == 0;
    if (destination.exists && S_ISDIR(existing.st_mode))
        throw PngError("cannot write " + shown(path) + ": it is a folder");
    // A device or a pipe (/dev/stdout, a FIFO) is written as it is: there
    // is no file to replace, and renaming over it would put a plain file
    // in its place.
    if (destination.exists && !S_ISREG(existing.st_mode)) {
        destination.inPlace = true;
        destination.target = path;
        return destination;
    }
    destination.target = finalTarget(path);
    // A new file keeps the creator's umask, as a plain new file would get;
    // a replaced one keeps its own permissions. The rename stays within
    // the target's folder, so within one file system.
    if (destination.exists)
        destination.mode = existing.st_mode & 07777;
    return destination;
}

// The temporary file beside the destination, open; throws PngError naming
// why when the folder takes none.
int openTemporary(const std::filesystem::path &path, const Destination &destination,
                  std::filesystem::path &temporary)
{
    const int fd = makeTemporary(destination.target, destination.mode, temporary);
    if (fd < 0)
        throw PngError("cannot write " + shown(path) + ": " + whyNoNewFile(destination.target, errno));
    return fd;
}

} // namespace

void requireReplaceable(const std::filesystem::path &path)
{
    const Destination destination = destinationOf(path);
    if (destination.inPlace) {
        if (::access(path.c_str(), W_OK) != 0)
            throw PngError("cannot write " + shown(path) + ": " + std::strerror(errno));
        return;
    }
    std::filesystem::path temporary;
    ::close(openTemporary(path, destination, temporary));
    ::unlink(temporary.c_str());
}

void writePngReplacing(const std::filesystem::path &path, const PngImage &image)
{
    checkWritable(image, path);
    const Destination destination = destinationOf(path);
    if (destination.inPlace) {
        writePng(path, image);
        return;
    }
    std::filesystem::path temporary;
    const int fd = openTemporary(path, destination, temporary);

    // Removes the temporary file unless it was renamed into place.
    struct Temporary {
        const std::filesystem::path &path;
        bool keep = false;
        ~Temporary()
        {
            if (!keep)
                ::unlink(path.c_str());
        }
    } guard{temporary};

    // The umask narrowed the mode at creation; the old file's is restored.
    if (destination.exists && ::fchmod(fd, destination.mode) != 0) {
        const int error = errno;
        ::close(fd);
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(error));
    }
    File file(::fdopen(fd, "wb"));
    if (!file) {
        const int error = errno;
        ::close(fd);
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(error));
    }
    writeToFile(file.get(), image, path);
    closeWritten(std::move(file), path);
    if (std::rename(temporary.c_str(), destination.target.c_str()) != 0)
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(errno));
    guard.keep = true;
}

} // namespace Orvyn::Png
