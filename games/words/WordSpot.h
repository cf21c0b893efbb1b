#pragma once
// One place a word could take in the grid: its first letter's column and row, the way it runs, and how
// much the generator dislikes it (lighter spots win).

struct WordSpot {
    WordSpot(int x_, int y_, bool horz) : x(x_), y(y_), isHorz(horz) {}

    int x = 0;
    int y = 0;
    bool isHorz = true;
    int weight = 0;
};
