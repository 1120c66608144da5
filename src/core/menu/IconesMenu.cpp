/*
 * Starts every tint from the untinted pictures, so successive factory colours never mix.
 */
#include "IconesMenu.h"

#include "app/uFuncoes.h"

void TIconesMenu::ReloadImageList(QRgb Color) {
    imgPrincipal = FImagesPrincipal;
    if (Color != 0xFFFFFFFF)
        for (QImage& icone : imgPrincipal)
            RecolorirBitmap(icone, Color);
    Q_EMIT corIconesAlterada(Color);
}
