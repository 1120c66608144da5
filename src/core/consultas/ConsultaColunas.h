#pragma once

#include <QList>
#include <QString>

// One column of a query grid: header, field of the row object, width, number pattern, right alignment.
struct TColunaConsulta {
    QString Titulo;
    QString Campo;
    int Largura = 100;
    QString Formato; // empty: the text as it comes
    bool Direita = false;
};

inline TColunaConsulta Coluna(const QString& titulo, const QString& campo, int largura,
                              const QString& formato = {}, bool direita = false) {
    return {titulo, campo, largura, formato, direita};
}

// A grid's columns and the one that takes the width left over.
struct TGradeConsulta {
    QList<TColunaConsulta> Colunas;
    int Expandir = -1;
    int AlturaLinha = 30;
};

inline const QString FormatoMoeda = QStringLiteral("R$ #,###,##0.00");

TGradeConsulta GradePedidos();
// The receivables of the financial page and of the pending page.
TGradeConsulta GradeDuplicatas();
TGradeConsulta GradeContaCorrente();
