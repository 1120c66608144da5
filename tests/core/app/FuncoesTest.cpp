/*
 * Pins down the rounding, number, date, document, hexadecimal, text and bitmap helpers with fixed
 * inputs and their exact results. Longer case lists are tables run by one loop, and the loop
 * prints the input after a mismatch so that the failing row can be found. The tests share no state
 * and need no order.
 */
#include "app/Formatos.h"
#include "app/uFuncoes.h"

#include <gtest/gtest.h>

TEST(Arredondar, CasosDaTabela) {
    struct Caso {
        int decimais;
        double valor, esperado;
    };
    // With 0 decimals the next whole number up is expected: 2.1 gives 3 and -2.5 gives -2. With
    // decimals it is the nearest value, taken after scaling: 1.005 * 100 is 100.49999999999999 in
    // a double and goes down, while 2.675 * 100 is exactly 267.5 and goes up.
    const Caso casos[] = {
        {1, 0.25, 0.3},   {1, 0.24, 0.2},          {0, 2.1, 3.0},
        {0, 3.0, 3.0},    {0, -2.5, -2.0},         {2, 1.005, 1.00},
        {2, 2.675, 2.68}, {4, 240000.0, 240000.0}, {2, 123456789.125, 123456789.13},
    };
    for (const Caso& c : casos)
        EXPECT_DOUBLE_EQ(Arredondar(c.decimais, c.valor), c.esperado) << c.decimais << " " << c.valor;
}

TEST(ComporDesconto, ArredondaOProdutoAntesDeDividir) {
    // The second discount applies to what the first one left: 100 becomes 90, then 85.5, so the
    // total is 14.5 and not 15.
    EXPECT_DOUBLE_EQ(ComporDesconto(10, 5), 14.5);
    // The exact total is 5.425; the result has two decimals, and 5.43 is the side it must fall on.
    EXPECT_DOUBLE_EQ(ComporDesconto(3, 2.5), 5.43);
    EXPECT_DOUBLE_EQ(ComporDesconto(0, 0), 0);
}

TEST(FormatosRegionais, NumerosEDatasBrasileiros) {
    EXPECT_EQ(FormatarMoeda(1234.5), "R$ 1.234,50");
    EXPECT_EQ(FormatarMoeda(0), "R$ 0,00");
    EXPECT_EQ(FormatarMoeda(-1234567.891), "-R$ 1.234.567,89");
    EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
    EXPECT_EQ(FormatFloat("0.00", 2.675), "2,68");
    EXPECT_EQ(FormatFloat("0.##", 2.5), "2,5");
    // A negative value that rounds to zero must lose its sign.
    EXPECT_EQ(FormatFloat("0.00", -0.001), "0,00");
    EXPECT_EQ(FormatFloat("0", 999.5), "1000");
    EXPECT_EQ(DateToStr(QDate(2019, 3, 5)), "05/03/2019");
    // Minutes are "nn" in these patterns, because "mm" is the month.
    EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", QDateTime(QDate(2019, 3, 5), QTime(14, 7, 9))),
              "2019-03-05 14:07:09");
    EXPECT_EQ(FormatDateTime("dd.MM.yyyy", QDate(2024, 12, 31)), "31.12.2024");
    EXPECT_EQ(StrToDateDef("05/03/2019"), QDate(2019, 3, 5));
    // An impossible day gives an invalid date; it does not roll over into March.
    EXPECT_FALSE(StrToDateDef("31/02/2019").isValid());
}

TEST(FormatosRegionais, TextoParaNumero) {
    EXPECT_DOUBLE_EQ(StrToFloat("1234,5"), 1234.5);
    EXPECT_DOUBLE_EQ(StrToFloat("1.5", FormatoInvariante()), 1.5);
    double v = 0;
    // The thousands separator that FormatFloat writes is not accepted when reading back.
    EXPECT_FALSE(TryStrToFloat("1.234,5", v));
    EXPECT_FALSE(TryStrToFloat("abc", v));
    // The sum is 0.30000000000000004 in a double, so the text must be cut to fewer digits than the
    // full precision.
    EXPECT_EQ(FloatToStr(0.1 + 0.2, FormatoInvariante()), "0.3");
    EXPECT_EQ(FloatToStr(-12.5), "-12,5");
    EXPECT_EQ(FloatToStr(1e20, FormatoInvariante()), "100000000000000000000");
}

TEST(ValidarCPFCNPJ, Casos) {
    struct Caso {
        const char* texto;
        bool valido;
    };
    // Each wrong twin differs from its valid number only in the last digit. For 529982247 the
    // weights 10 to 2 give 295, remainder 9 by 11, so the first check digit is 2; the weights 11
    // to 2 then give 347, remainder 6, so the second is 5.
    const Caso casos[] = {
        {"12345678", false},   // 8 characters or fewer
        {"52998224725", true}, // CPF
        {"52998224724", false},
        {"5299822472", false},    // 10 digits can never equal the recomputed CPF
        {"11222333000181", true}, // numeric CNPJ
        {"11222333000182", false},
        {"12ABC34501DE35", true}, // alphanumeric CNPJ
        {"12ABC34501DE34", false},
        {"12abc34501de35", false},  // lower case is not a CNPJ character
        {"11.222.333/0001", false}, // punctuation: false, never an exception
        {"1122233300018A", false},  // check digits are numeric
        {"", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(ValidarCPFCNPJ(QString::fromLatin1(c.texto)), c.valido) << c.texto;
}

TEST(Hexadecimal, IdaEVolta) {
    EXPECT_EQ(StreamToHex(QByteArray("\x01\xAB\xff", 3)), "01ABFF");
    EXPECT_EQ(HexToStream("01abFF"), QByteArray("\x01\xAB\xff", 3));
    // An odd number of digits, like a character that is not hexadecimal, gives an empty result
    // instead of a partial one.
    EXPECT_TRUE(HexToStream("ABC").isEmpty());
    EXPECT_TRUE(HexToStream("zz").isEmpty());
    // "é" becomes the single byte E9, not the two bytes it has in UTF-8.
    EXPECT_EQ(StringToHex(QStringLiteral("Aé")), "41E9");
}

TEST(Textos, UtilidadesDiversas) {
    EXPECT_EQ(HashMD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // "é" is hashed as "?", so the digest is not that of the UTF-8 text.
    EXPECT_EQ(HashMD5(QStringLiteral("é")), HashMD5("?"));
    EXPECT_TRUE(SimNao("S"));
    EXPECT_FALSE(SimNao("s"));
    EXPECT_FALSE(SimNao(""));
    EXPECT_EQ(Aspas("d'Ávila"), "'d''Ávila'");
    EXPECT_EQ(RemoverAcentos(QStringLiteral("Ação São Paulo ÜÇ ñ")), QStringLiteral("Acao Sao Paulo UC ñ"));
    EXPECT_EQ(CodificarParametros({}), "");
    // The "=" between name and value stays, while the reserved characters inside the value are
    // escaped.
    EXPECT_EQ(CodificarParametros({"senha=a&b+c#%", "cnpj=123"}), "?senha=a%26b%2Bc%23%25&cnpj=123");
    EXPECT_EQ(DiasEntre(QDate(2024, 1, 1), QDate(2024, 3, 1)), 60);
    // The dates are one day apart, but only 23 hours lie between the two moments, so no whole day
    // is counted.
    EXPECT_EQ(
        DiasEntre(QDateTime(QDate(2024, 1, 2), QTime(10, 0)), QDateTime(QDate(2024, 1, 1), QTime(11, 0))), 0);
}

TEST(RecolorirBitmap, TingeOsPixelsNaoNulosEMantemOAlfa) {
    QImage img(2, 1, QImage::Format_ARGB32);
    img.setPixel(0, 0, 0x80102030);
    img.setPixel(1, 0, 0x00000000);
    RecolorirBitmap(img, 0xFF7B9959);
    // The pixel keeps its own alpha 80 and takes only the red, green and blue of the colour.
    EXPECT_EQ(img.pixel(0, 0), 0x807B9959u);
    EXPECT_EQ(img.pixel(1, 0), 0x00000000u);
}
