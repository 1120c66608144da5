#pragma once

class TfrmLayout;

// The toolkit's own templates: the search dialogs' contents, the item list, the busy indicator and the
// toast strip.
void RegistrarModelosDoToolkit(TfrmLayout& layout);
