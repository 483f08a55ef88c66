// The direction of a sweep that crosses a layer, as an angle in degrees
// from the host's angle parameter (16.16 fixed point, any number of turns,
// either sign). Every sweep in the suite reduces it to one turn and picks
// the start corner of the layer by the quarter turn it falls in.
#pragma once

namespace Orvyn {

// `degrees` reduced to one turn, as a float in [0, 360): the remainder of
// the division by 360 (computed in double, rounded to float), plus a turn
// when negative (again in double, rounded to float).
//
// A remainder within half a float step of a full turn rounds to 360.0f:
// -2^-16 degrees (the raw angle -1) and 360 - 2^-16 degrees both do, since
// they lie exactly halfway and round to even. That is the direction of 0,
// so it folds to 0: every angle falls in exactly one quarter and a sweep
// always has a start corner. An angle that is not a number (no host angle
// is) reduces to 0 as well.
float reduceDegrees(double degrees);

// The quarter turn a reduced angle lies in, counting from 0: 0 for
// [0, 90), 1 for [90, 180), 2 for [180, 270) and 3 for [270, 360). The
// ranges are half-open, so 90, 180 and 270 start the later quarter.
int quarterTurnOf(float reducedDegrees);

} // namespace Orvyn
