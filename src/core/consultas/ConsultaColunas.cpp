/*
 * Defines the column layouts of three query grids and fits a layout to the width at hand. Each
 * layout gives its columns, the index of the stretched one, the row height and the narrow widths,
 * which must follow the order of the columns.
 */
#include "ConsultaColunas.h"

// The fixed columns add up to 750, so the narrow form applies below 870. There "GRUPO" is left
// out, while "CLIENTE_PV" stays despite its 0 because it is the stretched column.
TGradeConsulta GradePedidos() {
    return {{Coluna(QStringLiteral("Situação"), QStringLiteral("SIT"), 85),
             Coluna(QStringLiteral("Número"), QStringLiteral("NUM_PV"), 95),
             Coluna(QStringLiteral("Emissão"), QStringLiteral("EMISSAO_PV"), 100),
             Coluna(QStringLiteral("Cliente"), QStringLiteral("CLIENTE_PV"), 350),
             Coluna(QStringLiteral("Grupo"), QStringLiteral("GRUPO"), 240),
             Coluna(QStringLiteral("Pares"), QStringLiteral("PARES"), 90, QStringLiteral("0")),
             Coluna(QStringLiteral("Total"), QStringLiteral("TOTAL"), 140, FormatoMoeda, true)},
            3,
            30,
            {76, 70, 72, 0, 0, 54, 90}};
}

// The fixed columns take 455, so the narrow form starts below 575; it keeps all the columns.
TGradeConsulta GradeDuplicatas() {
    return {{Coluna(QStringLiteral("Número"), QStringLiteral("NUMERO"), 80),
             Coluna(QStringLiteral("Ordem"), QStringLiteral("ORDEM"), 75),
             Coluna(QStringLiteral("Cliente"), QStringLiteral("NOME"), 100),
             Coluna(QStringLiteral("Vencimento"), QStringLiteral("VENCIMENTO"), 110),
             Coluna(QStringLiteral("Valor"), QStringLiteral("VALOR"), 140, FormatoMoeda, true),
             Coluna(QStringLiteral("Obs"), QStringLiteral("OBS"), 50)},
            2,
            30,
            {70, 62, 0, 99, 86, 42}};
}

// The fixed columns take 515, so the narrow form starts below 635.
TGradeConsulta GradeContaCorrente() {
    return {{Coluna(QStringLiteral("Data"), QStringLiteral("DATA"), 110),
             Coluna(QStringLiteral("Docto"), QStringLiteral("DOCTO"), 75),
             Coluna(QStringLiteral("Descrição"), QStringLiteral("DESC"), 100),
             Coluna(QStringLiteral("Crédito"), QStringLiteral("CREDITO"), 110, FormatoMoeda, true),
             Coluna(QStringLiteral("Débito"), QStringLiteral("DEBITO"), 110, FormatoMoeda, true),
             Coluna(QStringLiteral("Saldo"), QStringLiteral("SALDO"), 110, FormatoMoeda, true)},
            2,
            30,
            {72, 66, 0, 86, 86, 90}};
}

TGradeConsulta GradeNaLargura(const TGradeConsulta& grade, int largura) {
    int fixas = 0;
    for (int i = 0; i < grade.Colunas.size(); ++i)
        if (i != grade.Expandir) fixas += grade.Colunas[i].Largura;
    if (grade.Estreitas.isEmpty() || fixas + LarguraMinimaExpandida <= largura) return grade;
    // The narrow form has no narrow widths of its own, so passing it through here again returns it
    // unchanged. Its stretched index stays -1 until that column is copied.
    TGradeConsulta estreita{{}, -1, grade.AlturaLinha, {}, true};
    for (int i = 0; i < grade.Colunas.size(); ++i) {
        TColunaConsulta coluna = grade.Colunas[i];
        if (i == grade.Expandir) {
            // The index is taken from the new list, since columns left out earlier shift the
            // positions.
            estreita.Expandir = int(estreita.Colunas.size());
        } else {
            // value() gives 0 past the end of the list, so a column without an entry is left out.
            coluna.Largura = grade.Estreitas.value(i);
            if (coluna.Largura <= 0) continue;
        }
        estreita.Colunas.append(coluna);
    }
    return estreita;
}
