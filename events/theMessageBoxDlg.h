#pragma once

// The game's one message box: a text with one or two buttons, or a letter with a
// title, a picture and a justified body. The four Show* functions run the whole
// cycle modally over a parent scene and return 0 for the first button and -1 for
// anything else (the second button, Esc, or a box that ended without a press).

class kivScene;

int ShowMessageBoxStyled(kivScene* parent, int textId, int buttonStyle, const char* label1,
                         const char* label2);
int ShowMessageBoxById(kivScene* parent, int textId, int dialogStyle, bool withCancel);
int ShowMessageBoxText(kivScene* parent, const char* text, int dialogStyle, bool withCancel);
int ShowLetterBox(kivScene* parent, const char* title, int pictureId, const char* body,
                  int dialogStyle);
