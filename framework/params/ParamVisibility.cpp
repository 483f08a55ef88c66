#include "framework/params/ParamVisibility.hpp"

#include "hostapi/suite_holder.hpp"

#include <utility>

namespace Orvyn {

namespace {

// One parameter's stream, disposed when the object goes. Empty when the
// host did not hand one out: then there is nothing to read, set or dispose.
class EffectStream {
public:
    EffectStream(const AEGP_StreamSuite7 &suite, AEGP_EffectRefH effect, PF_ParamIndex index) : suite_(suite)
    {
        AEGP_StreamRefH stream = nullptr;
        if (suite.AEGP_GetNewEffectStreamByIndex(0, effect, index, &stream) == PF_Err_NONE)
            stream_ = stream;
    }
    ~EffectStream()
    {
        if (stream_ != nullptr)
            suite_.AEGP_DisposeStream(stream_);
    }
    EffectStream(const EffectStream &) = delete;
    EffectStream &operator=(const EffectStream &) = delete;

    AEGP_StreamRefH get() const { return stream_; }
    explicit operator bool() const { return stream_ != nullptr; }

private:
    const AEGP_StreamSuite7 &suite_;
    AEGP_StreamRefH stream_ = nullptr;
};

// Sets the stream's HIDDEN flag to the opposite of `visible`, touching it
// only when it differs (a change is an entry in the host's project).
void matchHiddenFlag(const AEGP_DynamicStreamSuite2 &dynamic, AEGP_StreamRefH stream, bool visible)
{
    AEGP_DynStreamFlags flags = AEGP_DynStreamFlag_NONE;
    dynamic.AEGP_GetDynamicStreamFlags(stream, &flags);
    const bool hidden = (flags & AEGP_DynStreamFlag_HIDDEN) != 0;
    if (hidden == visible)
        dynamic.AEGP_SetDynamicStreamFlag(stream, AEGP_DynStreamFlag_HIDDEN, false, !visible);
}

} // namespace

void setParamsVisible(PF_InData &in_data, AEGP_EffectRefH effect, PF_ParamDef *params[],
                      const std::vector<PF_ParamIndex> &indices, const std::vector<bool> &visible)
{
    if (indices.size() != visible.size())
        throw static_cast<int>(PF_Err_BAD_CALLBACK_PARAM);

    // Acquired in this order and, as locals, released in the reverse one.
    const SuiteHolder<PF_ParamUtilsSuite3> paramUtils(in_data.pica_basicP);
    // Not called here, but held with the others: the streams come from the
    // effect handle this suite gave the caller.
    const SuiteHolder<AEGP_PFInterfaceSuite1> pfInterface(in_data.pica_basicP);
    const SuiteHolder<AEGP_DynamicStreamSuite2> dynamicStreams(in_data.pica_basicP);
    const SuiteHolder<AEGP_StreamSuite7> streams(in_data.pica_basicP);

    for (std::size_t i = 0; i < indices.size(); ++i) {
        const PF_ParamIndex index = indices[i];
        {
            const EffectStream stream(*streams.get(), effect, index);
            if (stream)
                matchHiddenFlag(*dynamicStreams.get(), stream.get(), visible[i]);
        }
        paramUtils->PF_UpdateParamUI(in_data.effect_ref, index, params != nullptr ? params[index] : nullptr);
    }
}

void setParamVisible(PF_InData &in_data, AEGP_EffectRefH effect, PF_ParamDef *params[], PF_ParamIndex index,
                     bool visible)
{
    setParamsVisible(in_data, effect, params, {index}, {visible});
}

namespace {

const PF_ParamDef &paramAt(PF_ParamDef *const params[], PF_ParamIndex index)
{
    if (params == nullptr || params[index] == nullptr)
        throw static_cast<int>(PF_Err_BAD_CALLBACK_PARAM);
    return *params[index];
}

} // namespace

A_long popupChoice(PF_ParamDef *const params[], PF_ParamIndex index)
{
    return paramAt(params, index).u.pd.value;
}

A_long sliderValue(PF_ParamDef *const params[], PF_ParamIndex index)
{
    return paramAt(params, index).u.sd.value;
}

} // namespace Orvyn
