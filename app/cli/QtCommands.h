#pragma once
// The headless commands in a program with Qt Gui (the editor, neumora-render): the chant font in
// Qt's font database, pictures drawn with a painter, the screen's resolution.
namespace neumora {

// Sets the commands' services to these; the program's font source is Qt's (CRawFontSource).
void UseQtHeadlessServices();

} // namespace neumora
