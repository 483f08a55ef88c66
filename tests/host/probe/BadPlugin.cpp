// Libraries the host must refuse, one per build flag:
//   BAD_NO_PIPL      an entry point but no PiPL record
//   BAD_PIPL_SIZE    a record whose size is not the host's
//   BAD_PIPL_KIND    a record of another kind than "eFKT"
//   BAD_PIPL_ENTRY   a record naming another entry point
//   BAD_NO_ENTRY     a valid record but no entry point
//   BAD_UNRESOLVED   a valid library that needs a symbol nothing provides
#include "hostapi/hostapi.h"
#include "hostapi/pipl_record.hpp"

#include <cstring>

#define BAD_EXPORT __attribute__((visibility("default")))

namespace {

constexpr PF_PiPL makeRecord()
{
    PF_PiPL record = Orvyn::makePiPLRecord({"QX Bad", "QX_Bad", 13, 14, 0, PF_OutFlag_NONE, PF_OutFlag2_NONE});
#if defined(BAD_PIPL_SIZE)
    record.record_size = 12;
#elif defined(BAD_PIPL_KIND)
    Orvyn::pipl_detail::copyText(record.kind, "eFKX");
#elif defined(BAD_PIPL_ENTRY)
    Orvyn::pipl_detail::copyText(record.entry_point, "main");
#endif
    return record;
}

} // namespace

#if defined(BAD_UNRESOLVED)
extern "C" void qx_symbol_nothing_provides();
#endif

extern "C" {

#if !defined(BAD_NO_PIPL)
BAD_EXPORT extern const PF_PiPL PiPLResource;
const PF_PiPL PiPLResource = makeRecord();
#endif

#if !defined(BAD_NO_ENTRY)
BAD_EXPORT PF_Err EntryPointFunc(PF_Cmd cmd, PF_InData *, PF_OutData *, PF_ParamDef *[], PF_LayerDef *, void *)
{
#if defined(BAD_UNRESOLVED)
    if (cmd == -12345)
        qx_symbol_nothing_provides();
#else
    (void)cmd;
#endif
    return PF_Err_NONE;
}
#endif

} // extern "C"
