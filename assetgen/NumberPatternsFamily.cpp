// What the pattern, counting and adding games add to the default pack beyond the shared tables: their
// questions, the plurals the generic "noun + s" rule gets wrong, and the marker under each pattern place.
#include "assetgen/Canvas.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"

namespace assetgen {

namespace {

std::vector<AssetJob> PatternPictures() {
    PictureSpec pic;
    pic.key = "seq_slot_marker";
    pic.file = "ui/seq_slot_marker.png";
    pic.width = 200;
    pic.height = 44;
    pic.recipe = "seq_slot_marker|1";
    pic.extra = {{"pivot", {0.5, 0.5}}, {"pixelsPerUnit", 100}};
    return {PictureJob(pic, [](Canvas& c) {
        cairo_t* cr = c.cr();
        RoundedRect(cr, 6, 6, c.width() - 12, c.height() - 12, 16);
        FillSoft(cr, Rgb::Hex(0xB58CFF), 5, 6, c.height() - 6);
    })};
}

const GameFamilyRegistration kNumberPatternsFamily{GameFamily{
    "number pattern games",
    {
        {"v_inst_look_at_the_pattern", "Look at the pattern!"},
        {"v_inst_which_letter_comes_next", "Which letter comes next?"},
        {"v_inst_which_number_comes_next", "Which number comes next?"},
        {"v_inst_what_comes_next", "What comes next?"},
        // counting: plurals that do not end in a plain "s"
        {"v_foxes", "foxes."},
        {"v_leaves", "leaves."},
        {"v_mice", "mice."},
        {"v_peaches", "peaches."},
    },
    {},
    PatternPictures,
}};

}  // namespace

}  // namespace assetgen
