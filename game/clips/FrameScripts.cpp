/*
 * Passes one library to the five clip classes in turn; a further clip needs its own call here to
 * get its script.
 */
#include "clips/FrameScripts.h"

#include "clips/Symbol6_80.h"
#include "clips/Symbol6copy_54.h"
#include "clips/eyes_character1_574.h"
#include "clips/eyes_charactercopy2_51.h"
#include "clips/glitter2_141.h"

namespace clips {

void bindFrameScripts(rt::Library& library) {
    Symbol6_80::bindTo(library);
    Symbol6copy_54::bindTo(library);
    eyes_character1_574::bindTo(library);
    eyes_charactercopy2_51::bindTo(library);
    glitter2_141::bindTo(library);
}

} // namespace clips
