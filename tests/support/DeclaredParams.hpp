// Tables of an effect's parameters as saved projects hold them, and the
// check of each row against what the host received at parameter set-up.
//
// Write a table with the builders in `declared` and check it:
//
//   using namespace declared;
//   const DeclaredParam table[] = {slider(2, 2, PF_Param_SLIDER, "Size", 0, 100, 0, 50, 10), ...};
//   for (const DeclaredParam &want : table)
//       expectDeclared(params().at(want.index), want);
#pragma once

#include "host/Host.hpp"

#include <string>
#include <vector>

namespace Orvyn::Testing {

struct DeclaredParam {
    PF_ParamIndex index = 0;
    A_long id = 0;
    PF_ParamType type = PF_Param_RESERVED;
    const char *name = "";
    PF_ParamFlags flags = PF_ParamFlag_NONE;
    PF_ParamUIFlags uiFlags = PF_PUI_NONE;
    A_short uiWidth = 0;
    A_short uiHeight = 0;
    // Sliders (integer, fixed, float), in the slider's units; an angle's
    // and a pop-up's (1-based) default.
    double validMin = 0, validMax = 0, sliderMin = 0, sliderMax = 0, defaultValue = 0;
    A_short precision = 0;
    bool percent = false;
    // Pop-ups: the choice count and the "|"-separated names.
    A_short choices = 0;
    const char *names = "";
    PF_Pixel colour{};             // a colour's default
    double pointX = 0, pointY = 0; // a point's default, percent of the layer
    const char *label = "";        // a check box's label
    A_long defaultLayer = PF_LayerDefault_NONE;
};

// The items of a "|"-separated pop-up list.
std::vector<std::string> splitChoices(const std::string &names);

// Every field of the row's type against the record the host keeps (value
// and default alike), with the row named in any failure.
void expectDeclared(const Host::ParamEntry &entry, const DeclaredParam &want);

namespace declared {

DeclaredParam plain(PF_ParamIndex index, A_long id, PF_ParamType type, const char *name);
DeclaredParam slider(PF_ParamIndex index, A_long id, PF_ParamType type, const char *name, double validMin,
                     double validMax, double sliderMin, double sliderMax, double value, A_short precision = 0,
                     bool percent = false);
// `defaultChoice` is 1-based.
DeclaredParam popup(PF_ParamIndex index, A_long id, const char *name, A_short choices, const char *names,
                    PF_ParamFlags flags = PF_ParamFlag_NONE, A_long defaultChoice = 1);
DeclaredParam colour(PF_ParamIndex index, A_long id, const char *name, A_u_char r, A_u_char g, A_u_char b);
DeclaredParam point(PF_ParamIndex index, A_long id, const char *name, double x, double y,
                    PF_ParamUIFlags ui = PF_PUI_NONE);
DeclaredParam checkbox(PF_ParamIndex index, A_long id, const char *name, const char *label, bool on = false);
DeclaredParam invisible(DeclaredParam row);

} // namespace declared

} // namespace Orvyn::Testing
