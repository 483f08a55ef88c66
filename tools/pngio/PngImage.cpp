#include "PngImage.hpp"

#include <png.h>

#include <atomic>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fcntl.h>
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
struct ErrorState {
    char message[256] = {};
};

[[noreturn]] void onError(png_structp png, png_const_charp message)
{
    auto *state = static_cast<ErrorState *>(png_get_error_ptr(png));
    std::snprintf(state->message, sizeof state->message, "%s", message != nullptr ? message : "unknown error");
    png_longjmp(png, 1);
}

// Warnings (an unknown chunk, a bad gamma value) change nothing we use.
void onWarning(png_structp, png_const_charp) {}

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

// What libpng decoded, before it becomes samples. Lives in the caller's
// frame, outside the jump: the functions below that libpng may jump out
// of hold nothing that needs destroying.
struct Decoded {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int channels = 0;
    std::vector<unsigned char> bytes;
    std::vector<png_bytep> rows;
};

// libpng's own reader says only "Read Error" when a file is cut short.
void readBytes(png_structp png, png_bytep data, std::size_t length)
{
    auto *file = static_cast<std::FILE *>(png_get_io_ptr(png));
    if (std::fread(data, 1, length, file) != length)
        png_error(png, std::ferror(file) != 0 ? "read error" : "the file ends before the image does");
}

void decode(png_structp png, png_infop info, std::FILE *file, Decoded &out)
{
    png_set_read_fn(png, file, readBytes);
    png_set_sig_bytes(png, 8);
    png_set_user_limits(png, kMaxSide, kMaxSide);
    png_read_info(png, info);

    const int colourType = png_get_color_type(png, info);
    const int fileDepth = png_get_bit_depth(png, info);
    if (colourType == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colourType == PNG_COLOR_TYPE_GRAY && fileDepth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS) != 0)
        png_set_tRNS_to_alpha(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);

    out.width = png_get_image_width(png, info);
    out.height = png_get_image_height(png, info);
    out.bitDepth = png_get_bit_depth(png, info);
    out.channels = png_get_channels(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    out.bytes.resize(rowBytes * out.height);
    out.rows.resize(out.height);
    for (png_uint_32 y = 0; y < out.height; ++y)
        out.rows[y] = out.bytes.data() + rowBytes * y;
    png_read_image(png, out.rows.data());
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
void encode(png_structp png, png_infop info, std::FILE *file, const PngImage &image, std::vector<unsigned char> &row)
{
    png_init_io(png, file);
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

PngImage readPng(const std::filesystem::path &path)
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
    decode(read.png(), read.info(), file.get(), decoded);

    PngImage image;
    image.width = static_cast<int>(decoded.width);
    image.height = static_cast<int>(decoded.height);
    image.bitDepth = decoded.bitDepth;
    image.channels = static_cast<Channels>(decoded.channels);
    const std::size_t perRow = static_cast<std::size_t>(image.width) * image.channelCount();
    image.samples.resize(perRow * image.height);
    for (int y = 0; y < image.height; ++y) {
        const unsigned char *from = decoded.rows[y];
        std::uint16_t *to = image.samples.data() + perRow * y;
        for (std::size_t i = 0; i < perRow; ++i)
            to[i] = image.bitDepth == 16 ? static_cast<std::uint16_t>((from[2 * i] << 8) | from[2 * i + 1])
                                         : from[i];
    }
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

void writePngReplacing(const std::filesystem::path &path, const PngImage &image)
{
    checkWritable(image, path);
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        throw PngError("cannot write " + shown(path) + ": it is a folder");

    // A hidden name of our own in the same folder, so that the rename
    // stays within one file system. O_EXCL with the creator's umask, as a
    // plain new file would get.
    static std::atomic<unsigned> counter{0};
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    std::filesystem::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                              std::to_string(counter++));
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST)
            break;
    }
    if (fd < 0)
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(errno));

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

    File file(::fdopen(fd, "wb"));
    if (!file) {
        const int error = errno;
        ::close(fd);
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(error));
    }
    writeToFile(file.get(), image, path);
    closeWritten(std::move(file), path);
    if (std::rename(temporary.c_str(), path.c_str()) != 0)
        throw PngError("cannot write " + shown(path) + ": " + std::strerror(errno));
    guard.keep = true;
}

} // namespace Orvyn::Png
