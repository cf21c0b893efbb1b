// What the pattern, counting and adding games add to the default pack beyond the shared tables: their
// questions, the plurals the generic "noun + s" rule gets wrong, the marker under each pattern place and
// the line drawn under an equation.
#include "assetgen/Canvas.h"
#include "assetgen/GameFamily.h"
#include "assetgen/PictureJob.h"

namespace assetgen {

namespace {

std::vector<AssetJob> Pictures() {
    const PictureSpec pic =
        CentredPicture("seq_slot_marker", "", "ui/seq_slot_marker.png", 200, 44, "seq_slot_marker|1");
    PictureSpec divider;
    divider.key = "arith_divider";
    divider.file = "ui/arith_divider.png";
    divider.width = 600;
    divider.height = 20;
    divider.recipe = "arith_divider|1";
    // Drawn in from its left end, so the pivot is there; 15 units long.
    divider.extra = {{"pivot", {0.0, 0.5}}, {"pixelsPerUnit", 40}};
    return {PictureJob(pic,
                       [](Canvas& c) {
                           cairo_t* cr = c.cr();
                           RoundedRect(cr, 6, 6, c.width() - 12, c.height() - 12, 16);
                           FillSoft(cr, Rgb::Hex(0xB58CFF), 5, 6, c.height() - 6);
                       }),
            PictureJob(divider, [](Canvas& c) {
                cairo_t* cr = c.cr();
                RoundedRect(cr, 2, 2, c.width() - 4, c.height() - 4, 8);
                SetColor(cr, Rgb::Hex(0x3A2C6E));
                cairo_fill(cr);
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
    Pictures,
}};

}  // namespace

}  // namespace assetgen
