/*
 * Turns recorded drawing-suite calls into single lines of text, and UTF-16 text into UTF-8. The
 * describing function picks the arguments to print by the call's function name and hands colours,
 * points and paths to small overloads that append to one shared stream. The UTF-16 reader joins
 * surrogate pairs into code points and passes them on to a byte encoder. Nothing is kept between
 * calls, so the functions depend on their arguments alone.
 */
#include "host/DrawbotCall.hpp"

#include <sstream>

namespace Orvyn::Host {

namespace {

void put(std::ostringstream &text, const DRAWBOT_PointF32 &point)
{
    text << point.x << " " << point.y;
}

void put(std::ostringstream &text, const DRAWBOT_ColorRGBA &colour)
{
    text << "(" << colour.red << ", " << colour.green << ", " << colour.blue << ", " << colour.alpha << ")";
}

void put(std::ostringstream &text, const std::vector<DrawbotSegment> &path)
{
    text << "[";
    const char *separator = "";
    // The separator is empty for the first segment and ", " from then on, so an empty path prints
    // as "[]". The words that take points end in a space because the point loop below adds none
    // before its first point.
    for (const DrawbotSegment &segment : path) {
        text << separator;
        separator = ", ";
        switch (segment.kind) {
        case DrawbotSegment::Kind::MoveTo:
            text << "move ";
            break;
        case DrawbotSegment::Kind::LineTo:
            text << "line ";
            break;
        case DrawbotSegment::Kind::BezierTo:
            text << "bezier ";
            break;
        case DrawbotSegment::Kind::Rect:
            text << "rect " << segment.rect.left << " " << segment.rect.top << " " << segment.rect.width << " "
                 << segment.rect.height;
            break;
        case DrawbotSegment::Kind::Close:
            text << "close";
            break;
        }
        const char *between = "";
        for (const DRAWBOT_PointF32 &point : segment.points) {
            text << between;
            between = " ";
            put(text, point);
        }
    }
    text << "]";
}

// Picks the length from the size of the code and puts six bits in each continuation byte. U+20AC
// takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC. Surrogates are
// not rejected here; utf8FromUtf16 replaces them first.
void appendUtf8(std::string &out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

} // namespace

std::string describe(const DrawbotCall &call)
{
    std::ostringstream text;
    text << call.function << "(";
    const std::string &f = call.function;
    if (f == "NewBrush") {
        put(text, call.colour);
    } else if (f == "NewDefaultFont" || f == "GetDefaultFontSize") {
        text << call.fontSize;
    } else if (f == "FillPath") {
        text << "brush ";
        put(text, call.colour);
        text << ", path ";
        put(text, call.path);
        text << ", " << call.fillType;
    } else if (f == "DrawString") {
        text << "brush ";
        put(text, call.colour);
        text << ", font " << call.fontSize << ", \"" << call.text << "\", ";
        put(text, call.origin);
        text << ", " << call.alignment << ", " << call.truncation << ", " << call.truncationWidth;
    } else if (f == "ReleaseObject") {
        text << call.object;
    } else if (f == "PF_AppGetBgColor") {
        text << call.appColor.red << " " << call.appColor.green << " " << call.appColor.blue;
    } else if (!call.path.empty()) {
        // A function without a branch of its own prints its path, if it has one; without one its
        // parentheses stay empty.
        text << "path " << call.object << " ";
        put(text, call.path);
    }
    text << ") = " << call.result;
    // The number of the object is added only for a successful New* call; rfind with position 0
    // tests just the start of the name.
    if (call.result == PF_Err_NONE && call.object != 0 && f.rfind("New", 0) == 0)
        text << " -> " << call.object;
    return text.str();
}

std::string utf8FromUtf16(const DRAWBOT_UTF16Char *text, std::size_t limit, bool *terminated)
{
    std::string out;
    if (terminated != nullptr)
        *terminated = false;
    if (text == nullptr)
        return out;
    for (std::size_t i = 0; i < limit; ++i) {
        const char32_t unit = text[i];
        if (unit == 0) {
            if (terminated != nullptr)
                *terminated = true;
            return out;
        }
        // The limit is tested before the next unit is read, so a high surrogate in the last
        // allowed place counts as unpaired. D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
        // U+1F600, and the extra step of i skips the low half.
        if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < limit && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            appendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit < 0xE000) {
            // Only this unit is used up; the one after it is decoded on its own.
            appendUtf8(out, 0xFFFD);
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

} // namespace Orvyn::Host
