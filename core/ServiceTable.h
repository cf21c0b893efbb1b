#pragma once
// A table of replaceable calls made from its defaults: tests swap single entries to watch the calls,
// and Reset puts every entry back.

template <class Table, Table (*MakeDefaults)()>
struct ServiceTable {
    static Table& Get() {
        static Table table = MakeDefaults();
        return table;
    }
    static void Reset() { Get() = MakeDefaults(); }
};
