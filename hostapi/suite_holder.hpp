// Scoped access to a host suite: acquired by name and version on
// construction, released when the holder goes out of scope.
#pragma once

#include "hostapi/hostapi.h"

#include <utility>

namespace Orvyn {

// The name and version each suite struct is served under.
template <class Suite>
struct SuiteTraits;

#define QX_SUITE_TRAITS(Type, Name, Version)                                                      \
    template <>                                                                                    \
    struct SuiteTraits<Type> {                                                                     \
        static constexpr const char *name = Name;                                                  \
        static constexpr A_long version = Version;                                                 \
    }

QX_SUITE_TRAITS(PF_ANSICallbacksSuite1, kPFANSISuite, kPFANSISuiteVersion1);
QX_SUITE_TRAITS(PF_HandleSuite2, kPFHandleSuite, kPFHandleSuiteVersion2);
QX_SUITE_TRAITS(PF_iterateFloatSuite1, kPFIterateFloatSuite, kPFIterateFloatSuiteVersion1);
QX_SUITE_TRAITS(PF_WorldSuite2, kPFWorldSuite, kPFWorldSuiteVersion2);
QX_SUITE_TRAITS(PF_ParamUtilsSuite3, kPFParamUtilsSuite, kPFParamUtilsSuiteVersion3);
QX_SUITE_TRAITS(PF_EffectCustomUISuite1, kPFEffectCustomUISuite, kPFEffectCustomUISuiteVersion1);
QX_SUITE_TRAITS(PF_AppSuite6, kPFAppSuite, kPFAppSuiteVersion6);
QX_SUITE_TRAITS(AEGP_PFInterfaceSuite1, kAEGPPFInterfaceSuite, kAEGPPFInterfaceSuiteVersion1);
QX_SUITE_TRAITS(AEGP_EffectSuite2, kAEGPEffectSuite, kAEGPEffectSuiteVersion2);
QX_SUITE_TRAITS(AEGP_StreamSuite7, kAEGPStreamSuite, kAEGPStreamSuiteVersion7);
QX_SUITE_TRAITS(AEGP_DynamicStreamSuite2, kAEGPDynamicStreamSuite, kAEGPDynamicStreamSuiteVersion2);
QX_SUITE_TRAITS(AEGP_UtilitySuite13, kAEGPUtilitySuite, kAEGPUtilitySuiteVersion13);
QX_SUITE_TRAITS(DRAWBOT_DrawbotSuite1, kDRAWBOT_DrawSuite, kDRAWBOT_DrawSuiteVersion1);
QX_SUITE_TRAITS(DRAWBOT_SupplierSuite1, kDRAWBOT_SupplierSuite, kDRAWBOT_SupplierSuiteVersion1);
QX_SUITE_TRAITS(DRAWBOT_SurfaceSuite2, kDRAWBOT_SurfaceSuite, kDRAWBOT_SurfaceSuiteVersion2);
QX_SUITE_TRAITS(DRAWBOT_PathSuite1, kDRAWBOT_PathSuite, kDRAWBOT_PathSuiteVersion1);

#undef QX_SUITE_TRAITS

// Holds one acquisition of a suite. The throwing constructor raises the
// integer A_Err_MISSING_SUITE (13) when the host refuses; `tryAcquire`
// reports the host's error instead, for callers that carry on without it.
template <class Suite>
class SuiteHolder {
public:
    explicit SuiteHolder(const PF_PicaBasicSuite *basic)
    {
        if (acquire(basic) != PF_Err_NONE)
            throw static_cast<int>(A_Err_MISSING_SUITE);
    }

    // An empty holder; `tryAcquire` fills it.
    SuiteHolder() = default;

    SuiteHolder(const SuiteHolder &) = delete;
    SuiteHolder &operator=(const SuiteHolder &) = delete;
    SuiteHolder(SuiteHolder &&other) noexcept
        : basic_(std::exchange(other.basic_, nullptr)), suite_(std::exchange(other.suite_, nullptr))
    {
    }
    SuiteHolder &operator=(SuiteHolder &&other) noexcept
    {
        if (this != &other) {
            release();
            basic_ = std::exchange(other.basic_, nullptr);
            suite_ = std::exchange(other.suite_, nullptr);
        }
        return *this;
    }

    ~SuiteHolder() { release(); }

    // Acquires into an empty holder; returns the host's error (13 when there
    // is no broker at all). The holder stays empty on failure.
    A_Err tryAcquire(const PF_PicaBasicSuite *basic)
    {
        release();
        return acquire(basic);
    }

    const Suite *get() const noexcept { return suite_; }
    const Suite *operator->() const noexcept { return suite_; }
    explicit operator bool() const noexcept { return suite_ != nullptr; }

    static constexpr const char *name() noexcept { return SuiteTraits<Suite>::name; }
    static constexpr A_long version() noexcept { return SuiteTraits<Suite>::version; }

private:
    A_Err acquire(const PF_PicaBasicSuite *basic)
    {
        if (basic == nullptr || basic->AcquireSuite == nullptr)
            return A_Err_MISSING_SUITE;
        const void *suite = nullptr;
        const A_Err err = basic->AcquireSuite(name(), version(), &suite);
        if (err != PF_Err_NONE)
            return err;
        if (suite == nullptr) {
            // Acquired but unusable: give it back so the counts balance.
            basic->ReleaseSuite(name(), version());
            return A_Err_MISSING_SUITE;
        }
        basic_ = basic;
        suite_ = static_cast<const Suite *>(suite);
        return PF_Err_NONE;
    }

    void release() noexcept
    {
        if (suite_ != nullptr)
            basic_->ReleaseSuite(name(), version());
        basic_ = nullptr;
        suite_ = nullptr;
    }

    const PF_PicaBasicSuite *basic_ = nullptr;
    const Suite *suite_ = nullptr;
};

} // namespace Orvyn
