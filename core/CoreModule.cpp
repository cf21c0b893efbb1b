// The game library; its folders hold one subsystem each.
