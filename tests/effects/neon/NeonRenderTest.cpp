// QX Neon's pictures through the reference host: bands where the distance
// law puts them with the colours of each colour order, what "Visibility"
// and "Composite" show, invariants of the hashed choices, values from
// outside the parameters' ranges, parameters the host will not hand out,
// and a render on a second host thread.
#include "NeonFixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace Orvyn::Testing {
namespace {

using Host::PixelValue;
using Host::World;

// The half-plane most tests render: 128 x 6, opaque left of column 16.
// Outer Neon measures from the last opaque column's centre, so column x
// lies x - 15 pixels out.
constexpr int kWidth = 128;
constexpr int kHeight = 6;
constexpr int kEdge = 16;
constexpr int kRow = kHeight / 2;

// Every pixel's alpha to what `alphaAt(x, y)` gives (0 to 255), its colour
// kept.
template <class AlphaAt>
void setAlpha(World &image, AlphaAt alphaAt)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            PixelValue p = image.pixel(x, y);
            p.alpha = alphaAt(x, y);
            image.setPixel(x, y, p);
        }
    }
}

std::string describe(const std::vector<Band> &bands)
{
    std::ostringstream text;
    for (const Band &band : bands)
        text << "[" << band.first << ", " << band.last << "] " << describePixel(band.peak) << "\n";
    return text.str();
}

// Where the run of band k lies, in render pixels from the shape: the band
// covers encoded distances from its start to its end plus its soft edge
// (two layer pixels), which the map holds squared, s^2 = (d / end)^(2 / 2.2).
double bandCentre(int k, int count, double start, double end, double width, double softEdge = 2.0)
{
    const double startPos = start / end;
    const double t = count > 1 ? static_cast<double>(k) / (count - 1) : 0.0;
    const double pos = startPos + (1.0 - startPos) * t;
    const double encodedCentre = pos + (width + softEdge) / end / 2.0;
    return end * std::pow(encodedCentre, 1.1);
}

class NeonBandsTest : public NeonTest {
protected:
    void SetUp() override
    {
        plainBands();
        setInt("Start Distance", 10);
        setInt("End Distance", 100);
        setInt("Stroke Width", 4);
        setColour(1, 255, 0, 0);
        setColour(2, 0, 255, 0);
        setColour(3, 0, 0, 255);
        fillHalfPlane(input_, kEdge);
    }
    std::vector<Band> bands()
    {
        const auto output = render(input_);
        return bandsAlongRow(*output, kRow);
    }
    World input_{kWidth, kHeight, k8Bit};
};

// The bands lie where the distance law puts them, each in the colour its
// order gives, at full opacity inside.
TEST_F(NeonBandsTest, LoopColoursRepeatAlongBandsAtTheirDistances)
{
    setInt("Stroke Count", 5);
    const std::vector<Band> found = bands();
    ASSERT_EQ(found.size(), 5u) << describe(found);
    // 1, 2, 3, 1, 2 as red, green, blue.
    const int channel[] = {0, 1, 2, 0, 1};
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE("band " + std::to_string(k));
        const Band &band = found[static_cast<std::size_t>(k)];
        EXPECT_NEAR(band.centre() - (kEdge - 1), bandCentre(k, 5, 10, 100, 4), 1.5) << describe(found);
        const float rgb[] = {band.peak.red, band.peak.green, band.peak.blue};
        for (int c = 0; c < 3; ++c)
            EXPECT_NEAR(rgb[c], c == channel[k] ? 255.0f : 0.0f, 1.0f) << describePixel(band.peak);
        EXPECT_EQ(band.peak.alpha, 255.0f);
    }
}

TEST_F(NeonBandsTest, AGradientMixesNeighbouringColours)
{
    setPopup("Color Type", 3);
    setInt("Color Count", 2);
    setInt("Stroke Count", 3);
    const std::vector<Band> found = bands();
    ASSERT_EQ(found.size(), 3u) << describe(found);
    EXPECT_NEAR(found[0].peak.red, 255.0f, 1.0f);
    EXPECT_NEAR(found[0].peak.green, 0.0f, 1.0f);
    EXPECT_NEAR(found[1].peak.red, 127.5f, 1.5f) << describePixel(found[1].peak);
    EXPECT_NEAR(found[1].peak.green, 127.5f, 1.5f) << describePixel(found[1].peak);
    EXPECT_NEAR(found[1].peak.blue, 0.0f, 1.0f);
    EXPECT_NEAR(found[2].peak.red, 0.0f, 1.0f);
    EXPECT_NEAR(found[2].peak.green, 255.0f, 1.0f);

    // A single stroke sits at the start and takes the first colour.
    setInt("Stroke Count", 1);
    const std::vector<Band> single = bands();
    ASSERT_EQ(single.size(), 1u) << describe(single);
    EXPECT_NEAR(single[0].centre() - (kEdge - 1), bandCentre(0, 1, 10, 100, 4), 1.5);
    EXPECT_NEAR(single[0].peak.red, 255.0f, 1.0f);
}

// Random colours are drawn from the first "Color Count" colours only, and
// "Random Seed" draws another sequence.
TEST_F(NeonBandsTest, RandomColoursComeFromTheCountAndFollowTheSeed)
{
    setPopup("Color Type", 2);
    setInt("Color Count", 2);
    setInt("Stroke Count", 8);
    setInt("Stroke Width", 3);
    setInt("Start Distance", 6);
    auto sequence = [&]() {
        std::string colours;
        const std::vector<Band> found = bands();
        EXPECT_EQ(found.size(), 8u) << describe(found);
        for (const Band &band : found) {
            EXPECT_LE(band.peak.blue, 1.0f) << "colour 3 is beyond the count";
            colours += band.peak.red > 128.0f ? 'r' : 'g';
        }
        return colours;
    };
    const std::string first = sequence();
    EXPECT_EQ(sequence(), first);
    // Both colours turn up somewhere among these seeds, and the seeds do not
    // all agree.
    std::string all = first;
    bool differs = false;
    for (A_long seed : {17, 4242, 9999}) {
        setInt("Random Seed", seed);
        const std::string other = sequence();
        all += other;
        differs = differs || other != first;
    }
    EXPECT_TRUE(differs) << first;
    EXPECT_NE(all.find('r'), std::string::npos);
    EXPECT_NE(all.find('g'), std::string::npos);
}

// "Visibility" hides strokes from the inside out, the outside in, or by a
// hash; at 100 % every direction shows every stroke, at 0 % none.
TEST_F(NeonBandsTest, VisibilityHidesStrokesInTheirDirection)
{
    setInt("Stroke Count", 5);
    struct Case {
        A_long direction;
        double percent;
        std::size_t bands;
        int firstShown; // the index of the first band shown, where it is fixed
    };
    const Case cases[] = {
        {1, 50, 3, 0}, // fractions 0, 0.25, 0.5 are at most 0.5
        {2, 50, 3, 2}, // 1 - t: the outer three
        {1, 0, 0, 0},
        {2, 0, 0, 0},
        {3, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("direction " + std::to_string(c.direction) + " at " + std::to_string(c.percent) + " %");
        setPopup("Direction", c.direction);
        setVisibility(c.percent);
        const std::vector<Band> found = bands();
        ASSERT_EQ(found.size(), c.bands) << describe(found);
        if (!found.empty()) {
            EXPECT_NEAR(found[0].centre() - (kEdge - 1), bandCentre(c.firstShown, 5, 10, 100, 4), 1.5);
        }
    }

    setVisibility(100);
    setPopup("Direction", 1);
    const auto inward = render(input_);
    for (A_long direction : {2, 3}) {
        setPopup("Direction", direction);
        EXPECT_TRUE(sameImage(*render(input_), *inward)) << "direction " << direction;
    }

    // Random at 50 %: a subset, and another seed picks another one.
    setPopup("Direction", 3);
    setVisibility(50);
    setInt("Stroke Count", 12);
    setInt("Stroke Width", 3);
    const auto seeded = render(input_);
    const std::size_t shown = bandsAlongRow(*seeded, kRow).size();
    EXPECT_GT(shown, 0u);
    EXPECT_LT(shown, 12u);
    setInt("Visibility Seed", 31);
    EXPECT_FALSE(sameImage(*render(input_), *seeded));
}

// On an opaque layer Outer Neon measures 0 everywhere, and the blurred
// map stays 0 (its square too): every pixel then lies before the first
// band, and only the glows that reach back to the shape's edge add up,
// each colour times pow(smoothstep(pos - glow, pos, 0), 1 / 2.2) times the
// opacity. "Neon And Origin" adds that sum over the layer with the blend's
// closed form, also where the sum's alpha exceeds 1.
double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3.0 - 2.0 * t);
}

TEST_F(NeonTest, AConstantFieldGivesTheGlowsClosedForm)
{
    struct Case {
        const char *what;
        A_long colorType; // 1 loop, 3 gradient
        int strokes, colours, glowSize;
        double opacityPercent;
        A_long composite;
    };
    const Case cases[] = {
        {"loop, only neon", 1, 4, 3, 60, 30, 1},
        {"loop over the layer", 1, 4, 3, 60, 30, 2},
        {"gradient, alpha above 1, over the layer", 3, 5, 2, 100, 80, 2},
        {"gradient, only neon", 3, 5, 2, 100, 80, 1},
    };
    const std::array<std::array<A_u_char, 3>, 3> bytes = {{{255, 51, 0}, {0, 153, 255}, {76, 255, 25}}};
    std::array<std::array<double, 3>, 3> colours{};
    for (int k = 0; k < 3; ++k) {
        setColour(k + 1, bytes[k][0], bytes[k][1], bytes[k][2]);
        for (int i = 0; i < 3; ++i)
            colours[k][i] = bytes[k][i] / 255.0;
    }
    World input(24, 16, k8Bit);
    fillTestImage(input, 4);
    setAlpha(input, [](int, int) { return 255.0f; });
    setInt("Start Distance", 0);
    setInt("End Distance", 100);
    setInt("Stroke Width", 4);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setPopup("Color Type", c.colorType);
        setInt("Stroke Count", c.strokes);
        setInt("Color Count", c.colours);
        setInt("Glow Size", c.glowSize);
        setPercent("Glow Opacity", c.opacityPercent);
        setPopup("Composite", c.composite);

        std::array<double, 4> sum{};
        const double gSize = c.glowSize / 100.0;
        for (int k = 0; k < c.strokes; ++k) {
            const double t = static_cast<double>(k) / (c.strokes - 1);
            std::array<double, 3> colour{};
            if (c.colorType == 1) {
                colour = colours[static_cast<std::size_t>(k % c.colours)];
            } else {
                const double p = t * (c.colours - 1);
                const auto lo = colours[static_cast<std::size_t>(std::floor(p))];
                const auto hi = colours[static_cast<std::size_t>(std::ceil(p))];
                for (int i = 0; i < 3; ++i)
                    colour[i] = lo[i] + (hi[i] - lo[i]) * (p - std::floor(p));
            }
            const double weight = std::pow(smoothstep(t - gSize, t, 0.0), 1.0 / 2.2) * c.opacityPercent / 100.0;
            for (int i = 0; i < 3; ++i)
                sum[i] += colour[i] * weight;
            sum[3] += weight;
        }
        ASSERT_GT(sum[3], 0.0);
        const auto model = [&](const StraightColour &in, int, int) {
            if (c.composite == 1)
                return StraightColour{sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3], sum[3]};
            const double a = sum[3] + in.alpha * (1.0 - sum[3]);
            const double w = sum[3] / a;
            const double prev[3] = {in.red, in.green, in.blue};
            double rgb[3];
            for (int i = 0; i < 3; ++i)
                rgb[i] = (1.0 - w) * prev[i] + w * ((1.0 - in.alpha) * sum[i] + in.alpha * std::min(1.0, prev[i] + sum[i]));
            return StraightColour{rgb[0], rgb[1], rgb[2], a};
        };
        // The layer keeps the sum in 8 bits; the output quad divides that by
        // alpha, which magnifies a one-step difference in the stored sum by
        // 1 / alpha (2.5 at the lowest alpha here).
        const auto output = render(input);
        EXPECT_TRUE(matchesModel(input, *output, model, 3.0));
    }
}

// The whole pass along a row, against a CPU replica of it. On a half-plane
// at full map resolution the distance field is e = (d / end)^(1 / 2.2), d
// the render pixels from the last opaque column, blurred along the row
// ("Smooth" 1 at half size is a sigma of half a render pixel, as wide in
// layer pixels as the full render's) and held squared. Every stroke adds
// its band (its edges rising over two layer pixels, one render pixel here;
// brighter towards the centre line under a glow) and its glow, in loop
// colours.
struct StrokeModel {
    int strokes;
    double start, end, width, glowSize, glowAlpha; // render pixels; opacity 0..1
    std::array<std::array<double, 4>, 3> colours;
    double softEdge; // render pixels

    std::array<double, 4> sum(double dist) const
    {
        std::array<double, 4> total{};
        const double onePix = softEdge / end, sWidth = width / end, gSize = glowSize / end, startPos = start / end;
        for (int s = 0; s < strokes; ++s) {
            const double t = strokes > 1 ? static_cast<double>(s) / (strokes - 1) : 0.0;
            const double d0 = startPos + (1.0 - startPos) * t, d1 = d0 + sWidth;
            const bool before = dist < (d0 + d1) / 2;
            const double band = before ? smoothstep(d0, d0 + onePix, dist) : 1.0 - smoothstep(d1, d1 + onePix, dist);
            const double halo = before ? smoothstep(d0 - gSize, d0, dist) : 1.0 - smoothstep(d1, d1 + gSize, dist);
            double e = std::clamp(std::fabs(dist - (d0 + sWidth / 2)) / (sWidth / 2), 0.0, 1.0);
            e = std::clamp(1.0 + (e * e - 1.0) * std::clamp(10.0 * glowAlpha, 0.0, 1.0), 0.001, 1.0);
            const std::array<double, 4> &c = colours[static_cast<std::size_t>(s % 3)];
            const double glow = std::pow(halo, 1.0 / 2.2) * glowAlpha;
            for (int i = 0; i < 3; ++i)
                total[i] += c[i] * glow + c[i] / e * band;
            total[3] += c[3] * glow + c[3] * band;
        }
        return total;
    }
};

// A row blurred by the normalised Gaussian of `sigma` over -reach..reach,
// reading clamped indices at its ends.
std::vector<double> blurredRow(const std::vector<double> &row, double sigma, int reach)
{
    std::vector<double> weights;
    double total = 0.0;
    for (int i = -reach; i <= reach; ++i) {
        weights.push_back(std::exp(-i * i / (2.0 * sigma * sigma)));
        total += weights.back();
    }
    const int last = static_cast<int>(row.size()) - 1;
    std::vector<double> out(row.size());
    for (int x = 0; x <= last; ++x)
        for (int i = -reach; i <= reach; ++i)
            out[static_cast<std::size_t>(x)] += weights[static_cast<std::size_t>(i + reach)] / total *
                                                row[static_cast<std::size_t>(std::clamp(x + i, 0, last))];
    return out;
}

TEST_F(NeonTest, TheStrokePassFollowsItsFormulaAlongARow)
{
    // "Smooth" 1 at half size in render pixels, and its reach: the full
    // render's 4 halved.
    constexpr double kHalfSmooth = 0.5;
    constexpr int kHalfSmoothReach = 2;
    struct Case {
        const char *what;
        int strokes;
        A_long start, end, width, glowSize; // layer pixels
        double glowPercent;
    };
    const Case cases[] = {
        {"bands without glow", 4, 4, 80, 8, 30, 0},
        {"glows wider than the bands' spacing", 12, 4, 80, 8, 30, 60},
        {"a faint glow", 6, 0, 60, 4, 12, 5},
    };
    // Dim colours, so that the brightening towards a band's centre line
    // shows before the layer clamps it.
    const std::array<std::array<A_u_char, 3>, 3> bytes = {{{102, 25, 51}, {25, 127, 51}, {51, 25, 153}}};
    std::array<std::array<double, 4>, 3> colours{};
    for (int k = 0; k < 3; ++k) {
        setColour(k + 1, bytes[k][0], bytes[k][1], bytes[k][2]);
        colours[k] = {bytes[k][0] / 255.0, bytes[k][1] / 255.0, bytes[k][2] / 255.0, 1.0};
    }
    setPopup("Quality", 1);
    setInt("Smooth", 1);
    effect().setDownsample({1, 2}, {1, 2});
    constexpr int kHalfEdge = 8;
    World input(64, 4, k8Bit);
    fillHalfPlane(input, kHalfEdge);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        setInt("Stroke Count", c.strokes);
        setInt("Start Distance", c.start);
        setInt("End Distance", c.end);
        setInt("Stroke Width", c.width);
        setInt("Glow Size", c.glowSize);
        setPercent("Glow Opacity", c.glowPercent);
        const StrokeModel model{c.strokes, c.start / 2.0, c.end / 2.0, c.width / 2.0, c.glowSize / 2.0,
                                c.glowPercent / 100.0, colours, 2.0 / 2.0};
        std::vector<double> encoded(static_cast<std::size_t>(input.width()));
        for (int x = 0; x < input.width(); ++x)
            encoded[static_cast<std::size_t>(x)] = std::pow(std::max(0, x - (kHalfEdge - 1)) / model.end, 1.0 / 2.2);
        const std::vector<double> blurred = blurredRow(encoded, kHalfSmooth, kHalfSmoothReach);
        const auto output = render(input);
        for (int x = 0; x < input.width(); ++x) {
            const double s = blurred[static_cast<std::size_t>(x)];
            const std::array<double, 4> sum = model.sum(s * s);
            const PixelValue want = sum[3] > 0.0 ? hostFromStraight(StraightColour{sum[0] / sum[3], sum[1] / sum[3],
                                                                                   sum[2] / sum[3], sum[3]},
                                                                    k8Bit)
                                                 : PixelValue{};
            const PixelValue got = output->pixel(x, 1);
            // One step of the stored sum, divided by a low alpha, moves the
            // colour by several.
            const double tolerance = 1.0 + 2.0 / std::max(sum[3], 0.05);
            EXPECT_LE(std::fabs(got.alpha - want.alpha), 1.0) << "column " << x << ": " << describePixel(got)
                                                               << ", want " << describePixel(want);
            EXPECT_LE(largestDifference(got, want), tolerance) << "column " << x << ": " << describePixel(got)
                                                                << ", want " << describePixel(want);
        }
    }
}

// Start and end are taken in either order, and "Glow Random" counts in
// whole percent with anything below 1 % ignored.
TEST_F(NeonTest, EquivalentSettingsGiveTheSamePicture)
{
    World input(64, 48, k8Bit);
    fillDisc(input, 30, 22, 12);
    setInt("Start Distance", 3);
    setInt("End Distance", 20);
    setPercent("Glow Random", 0);
    const auto reference = render(input);

    setInt("Start Distance", 20);
    setInt("End Distance", 3);
    EXPECT_TRUE(sameImage(*render(input), *reference)) << "start and end swapped";

    setInt("Start Distance", 3);
    setInt("End Distance", 20);
    setPercent("Glow Random", 0.5);
    EXPECT_TRUE(sameImage(*render(input), *reference)) << "glow random 0.5 %";

    // Fully random glows differ from steady ones, and by their seed.
    setPercent("Glow Random", 100);
    const auto random = render(input);
    EXPECT_FALSE(sameImage(*random, *reference));
    setInt("Glow Random Seed", 1234);
    EXPECT_FALSE(sameImage(*render(input), *random));
}

// "Only Neon" draws the strokes from the shape alone; "Neon And Origin"
// adds them over the layer, which shows unchanged where no stroke or glow
// reaches, and transparent stays transparent.
TEST_F(NeonTest, TheLayerShowsOnlyUnderNeonAndOrigin)
{
    World input(64, 48, k8Bit);
    fillTestImage(input, 5);
    // Opaque but for a transparent disc, in which Outer Neon draws.
    const auto discHole = [](int x, int y) { return std::hypot(x + 0.5 - 32, y + 0.5 - 24) < 14 ? 0.0f : 255.0f; };
    setAlpha(input, discHole);
    World recoloured(64, 48, k8Bit);
    fillTestImage(recoloured, 9);
    setAlpha(recoloured, discHole);
    setInt("Start Distance", 4);
    setInt("End Distance", 8);
    setInt("Stroke Count", 2);
    setInt("Glow Size", 2);
    setPopup("Quality", 1);

    const auto neon = render(input);
    EXPECT_TRUE(sameImage(*render(recoloured), *neon)) << "only the shape counts";

    setPopup("Composite", 2);
    const auto over = render(input);
    int untouched = 0;
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            const PixelValue n = neon->pixel(x, y);
            if (n.alpha != 0.0f || n.red != 0.0f || n.green != 0.0f || n.blue != 0.0f)
                continue;
            ++untouched;
            // No stroke here: the layer as it is (transparent as zeros).
            const PixelValue in = input.pixel(x, y);
            const PixelValue want = in.alpha == 0.0f ? PixelValue{} : in;
            ASSERT_LE(largestDifference(over->pixel(x, y), want), 1.0)
                << "at (" << x << ", " << y << "): " << describePixel(over->pixel(x, y)) << ", want " << describePixel(want);
        }
    }
    EXPECT_GT(untouched, 64 * 48 / 4);

    // At visibility 0 nothing is drawn: the strokes alone are empty, and
    // over the layer the layer shows unchanged.
    setVisibility(0);
    const auto over0 = render(input);
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            const PixelValue in = input.pixel(x, y);
            const PixelValue want = in.alpha == 0.0f ? PixelValue{} : in;
            ASSERT_LE(largestDifference(over0->pixel(x, y), want), 1.0) << "at (" << x << ", " << y << ")";
        }
    }
    setPopup("Composite", 1);
    World empty(64, 48, k8Bit);
    EXPECT_TRUE(sameImage(*render(input), empty));
}

// Inner Neon draws inside the shape only: beyond alpha 0.9 the distance
// is 0, before the first band. (At full map resolution: a reduced map read
// between its texels spreads a band's start over the edge.)
TEST_F(NeonTest, InnerNeonStaysInsideTheShape)
{
    World input(64, 48, k8Bit);
    fillDisc(input, 32, 24, 18);
    setPopup("Neon Type", 1);
    setPopup("Quality", 1);
    setPercent("Glow Opacity", 0);
    setInt("End Distance", 16);
    setInt("Stroke Width", 4);
    const auto output = render(input);
    int lit = 0;
    for (int y = 0; y < input.height(); ++y) {
        for (int x = 0; x < input.width(); ++x) {
            const float a = output->pixel(x, y).alpha;
            if (input.pixel(x, y).alpha < 0.9f * 255.0f) {
                ASSERT_EQ(a, 0.0f) << "at (" << x << ", " << y << ")";
            } else {
                lit += a > 0.0f ? 1 : 0;
            }
        }
    }
    EXPECT_GT(lit, 100);
}

// Colours beyond "Color Count" are never picked, whatever they were set to
// when a larger count read them.
TEST_F(NeonBandsTest, ColoursBeyondTheCountAreNeverPicked)
{
    setInt("Stroke Count", 6);
    setInt("Stroke Width", 3);
    for (A_long type : {1, 2, 3}) {
        SCOPED_TRACE("colour type " + std::to_string(type));
        setPopup("Color Type", type);
        setInt("Color Count", 8);
        render(input_);
        setInt("Color Count", 2);
        const auto two = render(input_);
        setColour(3, 200, 200, 200);
        EXPECT_TRUE(sameImage(*render(input_), *two));
        setInt("Color Count", 3);
        if (type != 2) {
            EXPECT_FALSE(sameImage(*render(input_), *two)) << "colour 3 shows at count 3";
        }
        setColour(3, 0, 0, 255);
    }
}

// Parameters the host will not hand out on the first render count as their
// defaults (the counts, the quality and the end distance included); on a
// later render each keeps the value last read.
TEST_F(NeonBandsTest, ParametersTheHostWillNotHandOutKeepTheirValues)
{
    const PF_ParamIndex count = static_cast<PF_ParamIndex>(params().size());
    for (PF_ParamIndex i = 1; i < count; ++i)
        effect().injection().failCheckout(i);
    const auto unread = render(input_);
    for (PF_ParamIndex i = 1; i < count; ++i)
        effect().injection().allowCheckout(i);
    EXPECT_FALSE(bandsAlongRow(*unread, kRow).empty());

    // The declared defaults throughout.
    setPercent("Glow Opacity", 30);
    setPopup("Quality", 4);
    setInt("Smooth", 2);
    setInt("Start Distance", 1);
    setInt("End Distance", 100);
    setInt("Stroke Width", 10);
    setColour(1, 25, 25, 255);
    setColour(2, 255, 25, 25);
    setColour(3, 25, 255, 25);
    EXPECT_TRUE(sameImage(*unread, *render(input_)));

    // Read once, then withheld: the value read stays.
    setInt("Stroke Count", 5);
    setInt("Color Count", 2);
    const auto five = render(input_);
    for (const char *name : {"Stroke Count", "Color Count"})
        effect().injection().failCheckout(index(name));
    setInt("Stroke Count", 2);
    setInt("Color Count", 3);
    EXPECT_TRUE(sameImage(*render(input_), *five));
}

// Counts and choices from outside their ranges (a host may hand out what
// a project holds) are taken at the nearest end of the range: the shader
// never indexes its colours, or the pass its colour table, out of range.
TEST_F(NeonBandsTest, ValuesBeyondTheirRangesCountAsTheNearestEnd)
{
    setInt("Stroke Width", 3);
    setInt("Start Distance", 6);
    setInt("Stroke Count", 10);
    setColour(4, 255, 255, 0);
    setColour(5, 0, 255, 255);
    setColour(6, 255, 0, 255);
    setColour(7, 128, 128, 255);
    setColour(8, 255, 128, 0);
    struct Case {
        const char *name;
        bool popup;
        A_long beyond;
        A_long nearest;
    };
    const Case cases[] = {
        {"Color Count", false, 9, 8},   {"Color Count", false, 1000, 8}, {"Color Count", false, 0, 1},
        {"Color Count", false, -3, 1},  {"Stroke Count", false, 0, 1},   {"Stroke Count", false, 400, 100},
        {"Color Type", true, 7, 3},     {"Color Type", true, 0, 1},      {"Quality", true, 9, 4},
        {"Quality", true, -2, 1},       {"Direction", true, 8, 3},       {"Neon Type", true, 5, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.beyond));
        auto set = [&](A_long value) { c.popup ? setPopup(c.name, value) : setInt(c.name, value); };
        set(c.nearest);
        const auto nearest = render(input_);
        set(c.beyond);
        EXPECT_TRUE(sameImage(*render(input_), *nearest));
        set(std::string(c.name) == "Stroke Count" ? 10 : c.popup ? 1 : 3);
        if (std::string(c.name) == "Quality")
            setPopup("Quality", 1);
    }
}

// The host may render on any thread; the plug-in's second thread runs in a
// context of its own, with the same picture.
TEST_F(NeonTest, ARenderOnAnotherHostThreadGivesTheSamePicture)
{
    World input(64, 48, k8Bit);
    fillDisc(input, 30, 22, 14);
    setPopup("Composite", 2);
    const auto here = render(input);
    World there(64, 48, k8Bit);
    Host::CommandRecord record;
    std::thread other([&] { record = session_.render(input, there); });
    other.join();
    EXPECT_COMMAND(record, PF_Err_NONE);
    EXPECT_TRUE(sameImage(there, *here));
    EXPECT_TRUE(sameImage(*render(input), *here));
}

// A preview renders every distance at its size divided by the divisor:
// the bands of the layer made smaller lie at the full render's distances
// made smaller, with "Smooth" blurring as many layer pixels on the
// preview's coarser map (2 is 2/3 of a map pixel at a third, 1 half of one
// at a half). The bands' soft edges are two layer pixels wide as well.
// Measured from the last opaque column, whose centre lies half a render
// pixel inside the edge.
TEST_F(NeonBandsTest, APreviewPlacesTheBandsAtTheFullDistancesMadeSmaller)
{
    // 144 and 24 divide by 2, 3 and 4.
    constexpr int kFullWidth = 144;
    constexpr int kFullEdge = 24;
    setInt("Stroke Count", 3);
    setInt("Start Distance", 20);
    struct Case {
        A_u_long divisor;
        A_long smooth;
    };
    for (const Case &c : {Case{1, 2}, Case{2, 2}, Case{2, 1}, Case{3, 2}, Case{4, 2}}) {
        SCOPED_TRACE("1/" + std::to_string(c.divisor) + ", smooth " + std::to_string(c.smooth));
        effect().setDownsample({1, c.divisor}, {1, c.divisor});
        setInt("Smooth", c.smooth);
        const int edge = kFullEdge / static_cast<int>(c.divisor);
        World layer(kFullWidth / static_cast<int>(c.divisor), kHeight, k8Bit);
        fillHalfPlane(layer, edge);
        const std::vector<Band> found = bandsAlongRow(*render(layer), kRow);
        ASSERT_EQ(found.size(), 3u) << describe(found);
        for (int k = 0; k < 3; ++k) {
            const double d = c.divisor;
            EXPECT_NEAR(found[static_cast<std::size_t>(k)].centre() - (edge - 1),
                        bandCentre(k, 3, 20 / d, 100 / d, 4 / d, 2 / d), 1.0)
                << describe(found);
        }
    }
}

// A preview is the full render made smaller, held as the mean difference
// between the preview and the full render averaged over blocks of the
// divisor's size (previewDifference). At "Quality" "Low" the map keeps the
// full render's resolution (a quarter of the layer) and the blur its width
// in layer pixels; what remains is the preview's sampling of bands only a
// few of its pixels wide (a map reduced by the quality again in the
// preview comes out 50 steps apart at a third and a quarter).
TEST_F(NeonTest, APreviewIsTheFullRenderMadeSmaller)
{
    // A size the divisors 2, 3 and 4 all divide, with room for the glows.
    World layer(240, 144, k8Bit);
    fillDisc(layer, 100.0, 72.0, 40.0);
    setInt("Stroke Count", 2);
    setInt("End Distance", 60);
    setInt("Stroke Width", 20);
    setInt("Glow Size", 10);
    const auto full = render(layer);
    for (const A_u_long divisor : {2u, 3u, 4u}) {
        SCOPED_TRACE("1/" + std::to_string(divisor));
        const PF_RationalScale scale{1, divisor};
        effect().setDownsample(scale, scale);
        const auto input = Host::downsampledCopy(layer, scale, scale, k8Bit);
        EXPECT_LT(previewDifference(*full, *render(*input), static_cast<int>(divisor)), 20.0);
    }
}

} // namespace
} // namespace Orvyn::Testing
