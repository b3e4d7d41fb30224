#pragma once

// The pictures the house can draw in its first minute of play: the villagers' and pets'
// sheets, the HUD's pieces, the lamps' light shapes and the pictures of every object the
// household owns. Decoding them while the game loads (and again as the house is entered,
// for a family loaded since) keeps that minute free of decoding; whatever the house meets
// later comes from the image table's loader thread.
//
// Game thread only.
void PreloadHousePictures();
