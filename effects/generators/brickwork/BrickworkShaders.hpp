// The one program of "QX Brickwork": square cells of one colour each, with
// a lit stud, its shadow and the seams laid over by an overlay blend.
#pragma once

#include <string>

namespace Orvyn::Brickwork {

std::string brickworkFragmentSource();

} // namespace Orvyn::Brickwork
