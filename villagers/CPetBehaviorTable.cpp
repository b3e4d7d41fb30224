/*
 * Defines the single table object that holds the pets' behaviour scripts.
 */
#include "villagers/CPetBehaviorTable.h"

CPetBehaviorTable g_PetBehaviorTable;
