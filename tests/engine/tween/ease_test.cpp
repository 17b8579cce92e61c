/*
 * Checks the easing curves and their names against one table of samples. Each row ties an
 * enumerator to its canonical name and five expected values, and the first three tests loop over
 * the rows, so a curve without a row goes unchecked. The curve tests cover inner points, both ends
 * and inputs outside 0 to 1; the name tests cover both directions and spellings that must fail.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// One table row. The double literals in the table may initialise these floats inside braces
// because they are constants within float's range; a value computed at run time would be a
// narrowing error.
struct EaseSamples {
    Ease ease;
    const char* name;
    float at[5];  // at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Values of the standard closed forms, computed independently in double precision.
const EaseSamples kSamples[] = {
    {Ease::Linear, "linear", {0.1, 0.25, 0.5, 0.75, 0.9}},
    {Ease::InQuad, "in-quad", {0.01, 0.0625, 0.25, 0.5625, 0.81}},
    {Ease::OutQuad, "out-quad", {0.19, 0.4375, 0.75, 0.9375, 0.99}},
    {Ease::InOutQuad, "in-out-quad", {0.02, 0.125, 0.5, 0.875, 0.98}},
    {Ease::InCubic, "in-cubic", {0.001, 0.015625, 0.125, 0.421875, 0.729}},
    {Ease::OutCubic, "out-cubic", {0.271, 0.578125, 0.875, 0.984375, 0.999}},
    {Ease::InOutCubic, "in-out-cubic", {0.004, 0.0625, 0.5, 0.9375, 0.996}},
    {Ease::InQuart, "in-quart", {0.0001, 0.00390625, 0.0625, 0.3164062, 0.6561}},
    {Ease::OutQuart, "out-quart", {0.3439, 0.6835938, 0.9375, 0.9960938, 0.9999}},
    {Ease::InOutQuart, "in-out-quart", {0.0008, 0.03125, 0.5, 0.96875, 0.9992}},
    {Ease::InQuint, "in-quint", {1e-05, 0.0009765625, 0.03125, 0.2373047, 0.59049}},
    {Ease::OutQuint, "out-quint", {0.40951, 0.7626953, 0.96875, 0.9990234, 0.99999}},
    {Ease::InOutQuint, "in-out-quint", {0.00016, 0.015625, 0.5, 0.984375, 0.99984}},
    {Ease::InSine, "in-sine", {0.01231166, 0.07612047, 0.2928932, 0.6173166, 0.8435655}},
    {Ease::OutSine, "out-sine", {0.1564345, 0.3826834, 0.7071068, 0.9238795, 0.9876883}},
    {Ease::InOutSine, "in-out-sine", {0.02447174, 0.1464466, 0.5, 0.8535534, 0.9755283}},
    {Ease::InExpo, "in-expo", {0.001953125, 0.005524272, 0.03125, 0.1767767, 0.5}},
    {Ease::OutExpo, "out-expo", {0.5, 0.8232233, 0.96875, 0.9944757, 0.9980469}},
    {Ease::InOutExpo, "in-out-expo", {0.001953125, 0.015625, 0.5, 0.984375, 0.9980469}},
    {Ease::InCirc, "in-circ", {0.005012563, 0.03175416, 0.1339746, 0.3385622, 0.5641101}},
    {Ease::OutCirc, "out-circ", {0.4358899, 0.6614378, 0.8660254, 0.9682458, 0.9949874}},
    {Ease::InOutCirc, "in-out-circ", {0.01010205, 0.0669873, 0.5, 0.9330127, 0.9898979}},
    {Ease::InBack, "in-back", {-0.01431422, -0.06413656, -0.0876975, 0.1825903, 0.591172}},
    {Ease::OutBack, "out-back", {0.408828, 0.8174097, 1.087697, 1.064137, 1.014314}},
    {Ease::InOutBack, "in-out-back", {-0.03751855, -0.09968184, 0.5, 1.099682, 1.037519}},
    {Ease::InElastic, "in-elastic", {0.001953125, -0.005524272, -0.015625, 0.08838835, -0.25}},
    {Ease::OutElastic, "out-elastic", {1.25, 0.9116117, 1.015625, 1.005524, 0.9980469}},
    {Ease::InOutElastic, "in-out-elastic", {0.0003391566, 0.01196944, 0.5, 0.9880306, 0.9996608}},
    {Ease::InBounce, "in-bounce", {0.011875, 0.02734375, 0.234375, 0.5273438, 0.924375}},
    {Ease::OutBounce, "out-bounce", {0.075625, 0.4726562, 0.765625, 0.9726562, 0.988125}},
    {Ease::InOutBounce, "in-out-bounce", {0.03, 0.1171875, 0.5, 0.8828125, 0.97}},
};

TEST(Ease, CurvesMatchClosedFormsAtSamplePoints) {
    const float ts[5] = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
    for (const auto& s : kSamples) {
        SCOPED_TRACE(s.name);
        // ts and the row's values are paired by position, so their order must agree. For InOutQuad
        // at 0.75 the closed form gives 1 - (2 - 1.5)^2 / 2 = 0.875.
        for (int i = 0; i < 5; ++i) EXPECT_NEAR(EaseValue(s.ease, ts[i]), s.at[i], 2e-6) << ts[i];
    }
}

// The comparison is exact because some closed forms miss their ends: in-expo, 2^(10(t - 1)), gives
// about 0.001 at t = 0. Only the input is clamped: in-back and out-back still leave the 0 to 1
// range between the ends, as their samples show.
TEST(Ease, EveryCurveIsPinnedAtBothEndsAndClampsOutside) {
    for (const auto& s : kSamples) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(EaseValue(s.ease, 0), 0);
        EXPECT_EQ(EaseValue(s.ease, 1), 1);
        EXPECT_EQ(EaseValue(s.ease, -0.5f), 0);
        EXPECT_EQ(EaseValue(s.ease, 3), 1);
    }
}

TEST(Ease, NamesRoundTripAndIgnoreCaseAndSeparators) {
    for (const auto& s : kSamples) {
        EXPECT_EQ(EaseName(s.ease), s.name);
        EXPECT_EQ(EaseFromName(s.name), s.ease) << s.name;
    }
    EXPECT_EQ(EaseFromName("InOutQuad"), Ease::InOutQuad);
    EXPECT_EQ(EaseFromName("out_back"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("OUT-CIRC"), Ease::OutCirc);
    EXPECT_EQ(EaseFromName("Linear"), Ease::Linear);
    EXPECT_EQ(EaseFromName("wobble"), std::nullopt);
    EXPECT_EQ(EaseFromName(""), std::nullopt);
    // A prefix shared by many names is not a match; the whole name is needed.
    EXPECT_EQ(EaseFromName("in"), std::nullopt);
}

// Pins the constant itself, so a change of default has to be made here as well.
TEST(Ease, DefaultIsOutQuad) {
    EXPECT_EQ(kDefaultEase, Ease::OutQuad);
}

}  // namespace
