#pragma once
#include "engine/kivFont.h"

// The game's four bitmap fonts; each loads "<class name>.png" from the images folder.
class Segoe24 : public kivFont {
public:
    Segoe24();
};

class Segoe24Bold : public kivFont {
public:
    Segoe24Bold();
};

class Segoe32Bold : public kivFont {
public:
    Segoe32Bold();
};

class Segoe36Bold : public kivFont {
public:
    Segoe36Bold();
};
