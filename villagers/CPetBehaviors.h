#pragma once

// Fills the pets' behaviour table (slots 1..19 but 10 and 12); safe to call again.
void RegisterPetBehaviors();
