/*
 * Cleans the text while it is edited and never rejects it, since the result is always Acceptable.
 */
#include "UsuarioValidator.h"

namespace {
bool pontuacao(QChar c) {
    return c == u'.' || c == u'/' || c == u'-' || c.isSpace();
}
} // namespace

QValidator::State UsuarioValidator::validate(QString& texto, int& posicao) const {
    QString limpo;
    int novaPosicao = 0;
    for (int i = 0; i < texto.size(); ++i) {
        if (pontuacao(texto[i])) continue;
        limpo.append(texto[i]);
        // Cursor 3 in "97.964" becomes 2: the dot before it is gone.
        if (i < posicao) ++novaPosicao;
    }
    limpo.truncate(MaxUsuario);
    texto = limpo;
    posicao = qMin(novaPosicao, int(limpo.size()));
    return Acceptable;
}
