/*
 * Keeps a single stderr line up to date: the setters store their text and escrever redraws it
 * after a carriage return.
 */
#include "ProgressLine.h"

#include <cstdio>

ProgressLine::~ProgressLine() {
    Fechar();
}

void ProgressLine::setDescricao(const QString& texto) {
    if (texto == FDescricao) return;
    if (FAberta) std::fputs("\n", stderr);
    FDescricao = texto;
    // The cursor is on a fresh line, so the old counter goes and FEscrito is emptied to avoid
    // padding.
    FContador.clear();
    FPercentual.clear();
    FEscrito.clear();
    FAberta = true;
    escrever();
}

void ProgressLine::setContador(const QString& texto) {
    FContador = texto;
    escrever();
}

void ProgressLine::setPercentual(const QString& texto) {
    FPercentual = texto;
    escrever();
}

void ProgressLine::Fechar() {
    if (!FAberta) return;
    std::fputs("\n", stderr);
    std::fflush(stderr);
    FAberta = false;
    // Cleared so that the same description can open a line again.
    FDescricao.clear();
}

void ProgressLine::escrever() {
    QString linha = FDescricao.trimmed();
    if (!FContador.isEmpty() && FContador != QLatin1String("0 de 0"))
        linha += QStringLiteral("  ") + FContador;
    if (!FPercentual.isEmpty()) linha += QStringLiteral("  (") + FPercentual + ')';
    if (linha == FEscrito) return;
    // Pad over what the previous, longer text left on the line.
    const QString saida = linha.leftJustified(FEscrito.size());
    // Stored without padding: after 40 characters, a text of 32 gets 8 spaces.
    FEscrito = linha;
    std::fputs(("\r" + saida).toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}
