/*
 * Holds fixed Brazilian sample data: cities, regions and subregions tied together by short text
 * codes, and loose word lists for people, shops, addresses and shoes. Each function owns one
 * constant list, fills it on its first call and hands out a const reference, so nothing has to be
 * loaded and the calls may come in any order, even while other files set up their static objects.
 * The place tables depend on one another: a city row names a region code and a subregion code, and
 * both must exist in the tables that follow it. The word lists have no such links and can be
 * combined freely.
 */
#include "data/BrazilianNames.h"

namespace servers {

// Rows are filled by position: numeric code, name, state, region code, subregion code, latitude,
// longitude, then the first and last postal code, both inclusive. Swapping latitude and longitude
// still compiles and puts the city elsewhere. Postal codes are whole numbers, so leading zeros are
// gone: 1000000 for São Paulo is 01000-000, and text output must pad to eight digits. No two
// ranges overlap, so a postal code fits at most one city, but there are gaps: 13140000 lies after
// Campinas and before Santa Bárbara d'Oeste and fits none, which a lookup must handle.
const QList<DemoCidade>& CidadesBrasil() {
    // Approximate coordinates and postal-code ranges; enough for maps, distances and lookups.
    static const QList<DemoCidade> cidades = {
        {3550308, QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP1"), -23.5505, -46.6333, 1000000, 5999999},
        {3509502, QStringLiteral("Campinas"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP2"), -22.9056, -47.0608, 13000000, 13139999},
        {3516200, QStringLiteral("Franca"), QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("SP2"),
         -20.5386, -47.4008, 14400000, 14414999},
        {3543402, QStringLiteral("Ribeirão Preto"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP2"), -21.1775, -47.8103, 14000000, 14114999},
        {3506508, QStringLiteral("Birigui"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP2"), -21.2886, -50.3400, 16200000, 16204999},
        {3525300, QStringLiteral("Jaú"), QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("SP2"),
         -22.2964, -48.5578, 17200000, 17229999},
        {3548500, QStringLiteral("Santos"), QStringLiteral("SP"), QStringLiteral("SE"), QStringLiteral("SP1"),
         -23.9608, -46.3336, 11000000, 11099999},
        {3552205, QStringLiteral("Sorocaba"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP2"), -23.5015, -47.4526, 18000000, 18109999},
        {3549904, QStringLiteral("São José dos Campos"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP2"), -23.1896, -45.8841, 12200000, 12248999},
        {3530607, QStringLiteral("Mogi das Cruzes"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP1"), -23.5229, -46.1880, 8700000, 8899999},
        {3304557, QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ"), QStringLiteral("SE"),
         QStringLiteral("RJ1"), -22.9068, -43.1729, 20000000, 23799999},
        {3303302, QStringLiteral("Niterói"), QStringLiteral("RJ"), QStringLiteral("SE"),
         QStringLiteral("RJ1"), -22.8832, -43.1034, 24000000, 24399999},
        {3301702, QStringLiteral("Duque de Caxias"), QStringLiteral("RJ"), QStringLiteral("SE"),
         QStringLiteral("RJ1"), -22.7856, -43.3117, 25000000, 25099999},
        {3106200, QStringLiteral("Belo Horizonte"), QStringLiteral("MG"), QStringLiteral("SE"),
         QStringLiteral("MG1"), -19.9167, -43.9345, 30000000, 31999999},
        {3170206, QStringLiteral("Uberlândia"), QStringLiteral("MG"), QStringLiteral("SE"),
         QStringLiteral("MG2"), -18.9186, -48.2772, 38400000, 38414999},
        {3136702, QStringLiteral("Juiz de Fora"), QStringLiteral("MG"), QStringLiteral("SE"),
         QStringLiteral("MG2"), -21.7642, -43.3496, 36000000, 36099999},
        {3145208, QStringLiteral("Nova Serrana"), QStringLiteral("MG"), QStringLiteral("SE"),
         QStringLiteral("MG2"), -19.8753, -44.9842, 35519000, 35524999},
        {3118601, QStringLiteral("Contagem"), QStringLiteral("MG"), QStringLiteral("SE"),
         QStringLiteral("MG1"), -19.9320, -44.0539, 32000000, 32399999},
        {3205309, QStringLiteral("Vitória"), QStringLiteral("ES"), QStringLiteral("SE"),
         QStringLiteral("ES1"), -20.3155, -40.3128, 29000000, 29099999},
        {3205200, QStringLiteral("Vila Velha"), QStringLiteral("ES"), QStringLiteral("SE"),
         QStringLiteral("ES1"), -20.3417, -40.2875, 29100000, 29129999},
        {4314902, QStringLiteral("Porto Alegre"), QStringLiteral("RS"), QStringLiteral("S"),
         QStringLiteral("RS1"), -30.0346, -51.2177, 90000000, 91999999},
        {4313409, QStringLiteral("Novo Hamburgo"), QStringLiteral("RS"), QStringLiteral("S"),
         QStringLiteral("RS1"), -29.6783, -51.1309, 93300000, 93599999},
        {4305108, QStringLiteral("Caxias do Sul"), QStringLiteral("RS"), QStringLiteral("S"),
         QStringLiteral("RS2"), -29.1678, -51.1794, 95000000, 95124999},
        {4319901, QStringLiteral("Sapiranga"), QStringLiteral("RS"), QStringLiteral("S"),
         QStringLiteral("RS1"), -29.6381, -51.0069, 93800000, 93819999},
        {4314407, QStringLiteral("Pelotas"), QStringLiteral("RS"), QStringLiteral("S"), QStringLiteral("RS2"),
         -31.7654, -52.3376, 96000000, 96099999},
        {4316907, QStringLiteral("Santa Maria"), QStringLiteral("RS"), QStringLiteral("S"),
         QStringLiteral("RS2"), -29.6868, -53.8149, 97000000, 97119999},
        {4304606, QStringLiteral("Canoas"), QStringLiteral("RS"), QStringLiteral("S"), QStringLiteral("RS1"),
         -29.9178, -51.1836, 92000000, 92499999},
        {4106902, QStringLiteral("Curitiba"), QStringLiteral("PR"), QStringLiteral("S"),
         QStringLiteral("PR1"), -25.4284, -49.2733, 80000000, 82999999},
        {4113700, QStringLiteral("Londrina"), QStringLiteral("PR"), QStringLiteral("S"),
         QStringLiteral("PR2"), -23.3045, -51.1696, 86000000, 86099999},
        {4115200, QStringLiteral("Maringá"), QStringLiteral("PR"), QStringLiteral("S"), QStringLiteral("PR2"),
         -23.4210, -51.9331, 87000000, 87099999},
        {4104808, QStringLiteral("Cascavel"), QStringLiteral("PR"), QStringLiteral("S"),
         QStringLiteral("PR2"), -24.9555, -53.4552, 85800000, 85829999},
        {4205407, QStringLiteral("Florianópolis"), QStringLiteral("SC"), QStringLiteral("S"),
         QStringLiteral("SC1"), -27.5954, -48.5480, 88000000, 88099999},
        {4209102, QStringLiteral("Joinville"), QStringLiteral("SC"), QStringLiteral("S"),
         QStringLiteral("SC2"), -26.3045, -48.8487, 89200000, 89239999},
        {4202404, QStringLiteral("Blumenau"), QStringLiteral("SC"), QStringLiteral("S"),
         QStringLiteral("SC2"), -26.9194, -49.0661, 89000000, 89099999},
        {4204202, QStringLiteral("Chapecó"), QStringLiteral("SC"), QStringLiteral("S"), QStringLiteral("SC2"),
         -27.1004, -52.6152, 89800000, 89816999},
        {5300108, QStringLiteral("Brasília"), QStringLiteral("DF"), QStringLiteral("CO"),
         QStringLiteral("DF1"), -15.7939, -47.8828, 70000000, 72799999},
        {5208707, QStringLiteral("Goiânia"), QStringLiteral("GO"), QStringLiteral("CO"),
         QStringLiteral("GO1"), -16.6869, -49.2648, 74000000, 74899999},
        {5201108, QStringLiteral("Anápolis"), QStringLiteral("GO"), QStringLiteral("CO"),
         QStringLiteral("GO1"), -16.3281, -48.9530, 75000000, 75159999},
        {5103403, QStringLiteral("Cuiabá"), QStringLiteral("MT"), QStringLiteral("CO"), QStringLiteral("MT1"),
         -15.6014, -56.0979, 78000000, 78109999},
        {5002704, QStringLiteral("Campo Grande"), QStringLiteral("MS"), QStringLiteral("CO"),
         QStringLiteral("MS1"), -20.4697, -54.6201, 79000000, 79129999},
        {2927408, QStringLiteral("Salvador"), QStringLiteral("BA"), QStringLiteral("NE"),
         QStringLiteral("BA1"), -12.9777, -38.5016, 40000000, 42599999},
        {2910800, QStringLiteral("Feira de Santana"), QStringLiteral("BA"), QStringLiteral("NE"),
         QStringLiteral("BA2"), -12.2664, -38.9663, 44000000, 44109999},
        {2933307, QStringLiteral("Vitória da Conquista"), QStringLiteral("BA"), QStringLiteral("NE"),
         QStringLiteral("BA2"), -14.8619, -40.8444, 45000000, 45099999},
        {2611606, QStringLiteral("Recife"), QStringLiteral("PE"), QStringLiteral("NE"), QStringLiteral("PE1"),
         -8.0476, -34.8770, 50000000, 52999999},
        {2604106, QStringLiteral("Caruaru"), QStringLiteral("PE"), QStringLiteral("NE"),
         QStringLiteral("PE2"), -8.2760, -35.9819, 55000000, 55099999},
        {2304400, QStringLiteral("Fortaleza"), QStringLiteral("CE"), QStringLiteral("NE"),
         QStringLiteral("CE1"), -3.7319, -38.5267, 60000000, 61599999},
        {2307304, QStringLiteral("Juazeiro do Norte"), QStringLiteral("CE"), QStringLiteral("NE"),
         QStringLiteral("CE2"), -7.2130, -39.3151, 63000000, 63059999},
        {2408102, QStringLiteral("Natal"), QStringLiteral("RN"), QStringLiteral("NE"), QStringLiteral("RN1"),
         -5.7945, -35.2110, 59000000, 59139999},
        {2507507, QStringLiteral("João Pessoa"), QStringLiteral("PB"), QStringLiteral("NE"),
         QStringLiteral("PB1"), -7.1195, -34.8450, 58000000, 58099999},
        {2504009, QStringLiteral("Campina Grande"), QStringLiteral("PB"), QStringLiteral("NE"),
         QStringLiteral("PB1"), -7.2307, -35.8817, 58400000, 58439999},
        {2704302, QStringLiteral("Maceió"), QStringLiteral("AL"), QStringLiteral("NE"), QStringLiteral("AL1"),
         -9.6658, -35.7353, 57000000, 57099999},
        {2800308, QStringLiteral("Aracaju"), QStringLiteral("SE"), QStringLiteral("NE"),
         QStringLiteral("SE1"), -10.9472, -37.0731, 49000000, 49099999},
        {2211001, QStringLiteral("Teresina"), QStringLiteral("PI"), QStringLiteral("NE"),
         QStringLiteral("PI1"), -5.0920, -42.8038, 64000000, 64099999},
        {2111300, QStringLiteral("São Luís"), QStringLiteral("MA"), QStringLiteral("NE"),
         QStringLiteral("MA1"), -2.5307, -44.3068, 65000000, 65109999},
        {1302603, QStringLiteral("Manaus"), QStringLiteral("AM"), QStringLiteral("N"), QStringLiteral("AM1"),
         -3.1190, -60.0217, 69000000, 69099999},
        {1501402, QStringLiteral("Belém"), QStringLiteral("PA"), QStringLiteral("N"), QStringLiteral("PA1"),
         -1.4558, -48.4902, 66000000, 66999999},
        {1500800, QStringLiteral("Ananindeua"), QStringLiteral("PA"), QStringLiteral("N"),
         QStringLiteral("PA1"), -1.3656, -48.3722, 67000000, 67199999},
        {1100205, QStringLiteral("Porto Velho"), QStringLiteral("RO"), QStringLiteral("N"),
         QStringLiteral("RO1"), -8.7612, -63.9004, 76800000, 76834999},
        {1200401, QStringLiteral("Rio Branco"), QStringLiteral("AC"), QStringLiteral("N"),
         QStringLiteral("AC1"), -9.9747, -67.8076, 69900000, 69923999},
        {1600303, QStringLiteral("Macapá"), QStringLiteral("AP"), QStringLiteral("N"), QStringLiteral("AP1"),
         0.0349, -51.0694, 68900000, 68914999},
        {1400100, QStringLiteral("Boa Vista"), QStringLiteral("RR"), QStringLiteral("N"),
         QStringLiteral("RR1"), 2.8235, -60.6758, 69300000, 69339999},
        {1721000, QStringLiteral("Palmas"), QStringLiteral("TO"), QStringLiteral("N"), QStringLiteral("TO1"),
         -10.2491, -48.3243, 77000000, 77270999},
        {3547809, QStringLiteral("Santa Bárbara d'Oeste"), QStringLiteral("SP"), QStringLiteral("SE"),
         QStringLiteral("SP2"), -22.7553, -47.4143, 13450000, 13459999},
    };
    // The list never changes once built, so a pointer to a row, such as the geocoder holds during
    // its search, stays valid while the program runs. Rows are mostly grouped by state but not
    // sorted, and the last one is an SP city, so code must not assume that a state's cities stand
    // together. South is negative: only Macapá and Boa Vista have a positive latitude, and every
    // longitude is negative.
    return cidades;
}

// The fourth value of each city row must be one of these five codes. SE means Sudeste here, but
// the same two letters are also the state Sergipe: Aracaju has state SE and region NE, while São
// Paulo has state SP and region SE. Compare a code only with its own column.
const QList<DemoCodigoNome>& RegioesBrasil() {
    // Each pair is the code first and the display name second. Both are text, so a swapped pair
    // compiles, and a search by code then misses it.
    static const QList<DemoCodigoNome> regioes = {
        {QStringLiteral("N"), QStringLiteral("Norte")},
        {QStringLiteral("NE"), QStringLiteral("Nordeste")},
        {QStringLiteral("CO"), QStringLiteral("Centro-Oeste")},
        {QStringLiteral("SE"), QStringLiteral("Sudeste")},
        {QStringLiteral("S"), QStringLiteral("Sul")},
    };
    // Each of the five is used by at least one city, so filtering the cities by any of them gives
    // a result.
    return regioes;
}

// Each code is the two-letter state plus a digit, and it agrees with the state of the cities that
// use it: Campinas is in SP and carries SP2. Eight states are split in two and nineteen have a
// single entry, which makes 35 codes.
const QList<DemoCodigoNome>& SubregioesBrasil() {
    // The region is not stored here. It follows only from the cities: RS2 is used by Caxias do
    // Sul, whose row says region S.
    static const QList<DemoCodigoNome> subregioes = {
        {QStringLiteral("SP1"), QStringLiteral("Grande São Paulo e Litoral")},
        {QStringLiteral("SP2"), QStringLiteral("Interior Paulista")},
        {QStringLiteral("RJ1"), QStringLiteral("Região Metropolitana do Rio")},
        {QStringLiteral("MG1"), QStringLiteral("Grande BH")},
        {QStringLiteral("MG2"), QStringLiteral("Interior Mineiro")},
        {QStringLiteral("ES1"), QStringLiteral("Grande Vitória")},
        {QStringLiteral("RS1"), QStringLiteral("Vale dos Sinos e Capital")},
        {QStringLiteral("RS2"), QStringLiteral("Serra e Interior Gaúcho")},
        {QStringLiteral("PR1"), QStringLiteral("Curitiba e Região")},
        {QStringLiteral("PR2"), QStringLiteral("Norte e Oeste do Paraná")},
        {QStringLiteral("SC1"), QStringLiteral("Grande Florianópolis")},
        {QStringLiteral("SC2"), QStringLiteral("Norte e Oeste Catarinense")},
        {QStringLiteral("DF1"), QStringLiteral("Distrito Federal")},
        {QStringLiteral("GO1"), QStringLiteral("Goiás")},
        {QStringLiteral("MT1"), QStringLiteral("Mato Grosso")},
        {QStringLiteral("MS1"), QStringLiteral("Mato Grosso do Sul")},
        {QStringLiteral("BA1"), QStringLiteral("Recôncavo e Salvador")},
        {QStringLiteral("BA2"), QStringLiteral("Interior Baiano")},
        {QStringLiteral("PE1"), QStringLiteral("Grande Recife")},
        {QStringLiteral("PE2"), QStringLiteral("Agreste Pernambucano")},
        {QStringLiteral("CE1"), QStringLiteral("Grande Fortaleza")},
        {QStringLiteral("CE2"), QStringLiteral("Cariri")},
        {QStringLiteral("RN1"), QStringLiteral("Rio Grande do Norte")},
        {QStringLiteral("PB1"), QStringLiteral("Paraíba")},
        {QStringLiteral("AL1"), QStringLiteral("Alagoas")},
        {QStringLiteral("SE1"), QStringLiteral("Sergipe")},
        {QStringLiteral("PI1"), QStringLiteral("Piauí")},
        {QStringLiteral("MA1"), QStringLiteral("Maranhão")},
        {QStringLiteral("AM1"), QStringLiteral("Amazonas")},
        {QStringLiteral("PA1"), QStringLiteral("Pará")},
        {QStringLiteral("RO1"), QStringLiteral("Rondônia")},
        {QStringLiteral("AC1"), QStringLiteral("Acre")},
        {QStringLiteral("AP1"), QStringLiteral("Amapá")},
        {QStringLiteral("RR1"), QStringLiteral("Roraima")},
        {QStringLiteral("TO1"), QStringLiteral("Tocantins")},
    };
    // Every entry has at least one city. Adding a subregion without a city row would leave it with
    // no way to find its region, and a city with a code that is absent here would have no
    // subregion name to show.
    return subregioes;
}

// These are 48 different given names, men's and women's mixed, with nothing to tell them apart.
// Code that needs a person's gender to agree with the name cannot get it from here.
const QList<QString>& PrenomesBrasil() {
    // The accents are part of the literals, so the file must be saved in the encoding the compiler
    // reads, which is UTF-8 in Qt projects. In another one, João would come out garbled or fail to
    // compile.
    static const QList<QString> nomes = {
        QStringLiteral("Ana"),       QStringLiteral("Maria"),    QStringLiteral("João"),
        QStringLiteral("José"),      QStringLiteral("Antônio"),  QStringLiteral("Francisco"),
        QStringLiteral("Carlos"),    QStringLiteral("Paulo"),    QStringLiteral("Pedro"),
        QStringLiteral("Lucas"),     QStringLiteral("Luiz"),     QStringLiteral("Marcos"),
        QStringLiteral("Gabriel"),   QStringLiteral("Rafael"),   QStringLiteral("Daniel"),
        QStringLiteral("Marcelo"),   QStringLiteral("Bruno"),    QStringLiteral("Eduardo"),
        QStringLiteral("Felipe"),    QStringLiteral("Rodrigo"),  QStringLiteral("Juliana"),
        QStringLiteral("Márcia"),    QStringLiteral("Patrícia"), QStringLiteral("Fernanda"),
        QStringLiteral("Adriana"),   QStringLiteral("Aline"),    QStringLiteral("Camila"),
        QStringLiteral("Letícia"),   QStringLiteral("Beatriz"),  QStringLiteral("Larissa"),
        QStringLiteral("Mariana"),   QStringLiteral("Cláudia"),  QStringLiteral("Sônia"),
        QStringLiteral("Vânia"),     QStringLiteral("Renata"),   QStringLiteral("Tatiane"),
        QStringLiteral("Gustavo"),   QStringLiteral("Sérgio"),   QStringLiteral("Vinícius"),
        QStringLiteral("Thiago"),    QStringLiteral("Raimundo"), QStringLiteral("Sebastião"),
        QStringLiteral("Conceição"), QStringLiteral("Graça"),    QStringLiteral("Luíza"),
        QStringLiteral("Heloísa"),   QStringLiteral("Otávio"),   QStringLiteral("Cristiano"),
    };
    // Order and size matter to code that picks by index. Index 50 modulo 48 is 2, which is João;
    // with one more name at the end it would be 1, Maria. Any edit can therefore change data that
    // is generated from a fixed seed.
    return nomes;
}

// The 44 surnames and 48 given names make 2112 pairs, so a larger set of people has to repeat
// names or use a second surname.
const QList<QString>& SobrenomesBrasil() {
    // One running counter taken modulo both sizes reaches just 528 pairs, the least common
    // multiple of 48 and 44, and then repeats. The two picks must be independent to reach the
    // others.
    static const QList<QString> nomes = {
        QStringLiteral("Silva"),     QStringLiteral("Santos"),     QStringLiteral("Oliveira"),
        QStringLiteral("Souza"),     QStringLiteral("Rodrigues"),  QStringLiteral("Ferreira"),
        QStringLiteral("Alves"),     QStringLiteral("Pereira"),    QStringLiteral("Lima"),
        QStringLiteral("Gomes"),     QStringLiteral("Costa"),      QStringLiteral("Ribeiro"),
        QStringLiteral("Martins"),   QStringLiteral("Carvalho"),   QStringLiteral("Almeida"),
        QStringLiteral("Lopes"),     QStringLiteral("Soares"),     QStringLiteral("Fernandes"),
        QStringLiteral("Vieira"),    QStringLiteral("Barbosa"),    QStringLiteral("Rocha"),
        QStringLiteral("Dias"),      QStringLiteral("Nascimento"), QStringLiteral("Andrade"),
        QStringLiteral("Moreira"),   QStringLiteral("Nunes"),      QStringLiteral("Marques"),
        QStringLiteral("Machado"),   QStringLiteral("Mendes"),     QStringLiteral("Freitas"),
        QStringLiteral("Cardoso"),   QStringLiteral("Ramos"),      QStringLiteral("Gonçalves"),
        QStringLiteral("Araújo"),    QStringLiteral("Teixeira"),   QStringLiteral("Conceição"),
        QStringLiteral("Schmidt"),   QStringLiteral("Müller"),     QStringLiteral("Becker"),
        QStringLiteral("Bertolini"), QStringLiteral("Romão"),      QStringLiteral("Falcão"),
        QStringLiteral("Brandão"),   QStringLiteral("Magalhães"),
    };
    // Conceição is also a given name in PrenomesBrasil, so independent picks can produce the same
    // word twice in one person's name.
    return nomes;
}

// Proper names for shops, one to three words long, without the kind of shop. A word from TiposLoja
// has to be joined to them to give a full name such as Calçados Aurora.
const QList<QString>& PalavrasLojas() {
    // D'Ávila contains an apostrophe, as does the city Santa Bárbara d'Oeste. SQL built by hand
    // must double it, or bind the value, or the quoted text ends too early.
    static const QList<QString> palavras = {
        QStringLiteral("Aurora"),    QStringLiteral("Bela Vista"),   QStringLiteral("Estrela"),
        QStringLiteral("Primavera"), QStringLiteral("Passo Certo"),  QStringLiteral("Pé de Ouro"),
        QStringLiteral("São Jorge"), QStringLiteral("Ipê"),          QStringLiteral("Nova Era"),
        QStringLiteral("Charme"),    QStringLiteral("Elegância"),    QStringLiteral("Girassol"),
        QStringLiteral("Modelo"),    QStringLiteral("Central"),      QStringLiteral("Popular"),
        QStringLiteral("Real"),      QStringLiteral("Paraíso"),      QStringLiteral("Triunfo"),
        QStringLiteral("Avenida"),   QStringLiteral("Sol Nascente"), QStringLiteral("Flor de Lis"),
        QStringLiteral("Vitória"),   QStringLiteral("Horizonte"),    QStringLiteral("D'Ávila"),
    };
    // Vitória is a city as well, and Avenida is a street type, so a word found in free text does
    // not prove that it came from this list.
    return palavras;
}

// Eight kinds of shop with the 24 names of PalavrasLojas give 192 different shop names; beyond
// that number a name must repeat.
const QList<QString>& TiposLoja() {
    // The entries differ in gender and number, Sapataria beside Lojas, so an article or adjective
    // put next to them cannot be the same for all.
    static const QList<QString> tipos = {
        QStringLiteral("Calçados"),      QStringLiteral("Sapataria"),
        QStringLiteral("Boutique"),      QStringLiteral("Magazine"),
        QStringLiteral("Lojas"),         QStringLiteral("Comercial"),
        QStringLiteral("Mundo dos Pés"), QStringLiteral("Casa dos Calçados"),
    };
    // Some kinds have several words, such as Casa dos Calçados. Cutting a full shop name at its
    // first space therefore does not give the kind back; compare its start with this list instead.
    return tipos;
}

// The types are written in full, so code that expects short forms has to map them itself. With the
// 24 names in NomesLogradouro they give 120 streets.
const QList<QString>& TiposLogradouro() {
    static const QList<QString> tipos = {QStringLiteral("Rua"), QStringLiteral("Avenida"),
                                         QStringLiteral("Travessa"), QStringLiteral("Alameda"),
                                         QStringLiteral("Praça")};
    // A caller that copies the returned list shares its data until it writes to the copy, so
    // copying is cheap and an edit never reaches the list kept here.
    return tipos;
}

// The names carry no street type. One from TiposLogradouro goes before them with a space, as in
// Rua Tiradentes, and the house number has to come from elsewhere.
const QList<QString>& NomesLogradouro() {
    // The entries das Flores and das Palmeiras start in lower case because they follow a type: Rua
    // das Flores. Capitalising each entry would break that form.
    static const QList<QString> nomes = {
        QStringLiteral("XV de Novembro"),   QStringLiteral("Sete de Setembro"),
        QStringLiteral("Tiradentes"),       QStringLiteral("Dom Pedro II"),
        QStringLiteral("Marechal Deodoro"), QStringLiteral("Getúlio Vargas"),
        QStringLiteral("Santos Dumont"),    QStringLiteral("Barão do Rio Branco"),
        QStringLiteral("das Flores"),       QStringLiteral("Independência"),
        QStringLiteral("Brasil"),           QStringLiteral("Duque de Caxias"),
        QStringLiteral("Rui Barbosa"),      QStringLiteral("Voluntários da Pátria"),
        QStringLiteral("São João"),         QStringLiteral("Benjamin Constant"),
        QStringLiteral("Floriano Peixoto"), QStringLiteral("José Bonifácio"),
        QStringLiteral("Castro Alves"),     QStringLiteral("Visconde de Mauá"),
        QStringLiteral("das Palmeiras"),    QStringLiteral("Presidente Kennedy"),
        QStringLiteral("Anita Garibaldi"),  QStringLiteral("Sete Quedas"),
    };
    // Duque de Caxias is a street here and a city in CidadesBrasil, so the words alone do not tell
    // which is meant.
    return nomes;
}

// The neighbourhoods are not tied to a city, so any of them can go with any row of CidadesBrasil.
// An address made this way looks plausible but need not exist.
const QList<QString>& NomesBairro() {
    static const QList<QString> nomes = {
        QStringLiteral("Centro"),          QStringLiteral("Jardim América"),
        QStringLiteral("Vila Nova"),       QStringLiteral("Boa Vista"),
        QStringLiteral("São José"),        QStringLiteral("Santa Cecília"),
        QStringLiteral("Jardim Paulista"), QStringLiteral("Bela Vista"),
        QStringLiteral("Industrial"),      QStringLiteral("Cidade Nova"),
        QStringLiteral("Santo Antônio"),   QStringLiteral("Alto da Glória"),
        QStringLiteral("Vila Mariana"),    QStringLiteral("Parque das Nações"),
        QStringLiteral("Liberdade"),       QStringLiteral("Nossa Senhora Aparecida"),
    };
    // Boa Vista is also the name of a city in the RR row, so keep neighbourhood and city in
    // separate fields.
    return nomes;
}

// The code is the colour itself as six hexadecimal digits, two each for red, green and blue:
// F5F5F0 is 245, 245, 240, close to white. It has no leading #, which must be added before QColor
// can read it as a hex colour.
const QList<DemoCodigoNome>& CoresCalcados() {
    // Codes such as 101010 and 808080 look like decimal numbers but are not. Keep them as text, or
    // convert them in base 16.
    static const QList<DemoCodigoNome> cores = {
        {QStringLiteral("101010"), QStringLiteral("Preto")},
        {QStringLiteral("F5F5F0"), QStringLiteral("Branco")},
        {QStringLiteral("7B4A2A"), QStringLiteral("Café")},
        {QStringLiteral("C19A6B"), QStringLiteral("Camel")},
        {QStringLiteral("8B0000"), QStringLiteral("Vinho")},
        {QStringLiteral("1F3A6B"), QStringLiteral("Marinho")},
        {QStringLiteral("D8C3A5"), QStringLiteral("Nude")},
        {QStringLiteral("C0C0C0"), QStringLiteral("Prata")},
        {QStringLiteral("D4AF37"), QStringLiteral("Ouro")},
        {QStringLiteral("E32636"), QStringLiteral("Vermelho")},
        {QStringLiteral("F4A6C0"), QStringLiteral("Rosa")},
        {QStringLiteral("556B2F"), QStringLiteral("Verde Musgo")},
        {QStringLiteral("808080"), QStringLiteral("Cinza")},
        {QStringLiteral("E9DCC9"), QStringLiteral("Off White")},
        {QStringLiteral("B87333"), QStringLiteral("Caramelo")},
        {QStringLiteral("4682B4"), QStringLiteral("Jeans")},
    };
    // No code and no name occurs twice, so either can serve as a key. A new shade needs its own
    // code, even if it is close to an existing one.
    return cores;
}

// Twelve kinds of shoe in the singular, of mixed gender: Sandália is feminine and Tênis masculine.
// Text that adds an adjective has to take care of agreement itself.
const QList<QString>& ModelosCalcados() {
    static const QList<QString> modelos = {
        QStringLiteral("Sandália"), QStringLiteral("Tênis"),   QStringLiteral("Sapatilha"),
        QStringLiteral("Scarpin"),  QStringLiteral("Bota"),    QStringLiteral("Mocassim"),
        QStringLiteral("Rasteira"), QStringLiteral("Tamanco"), QStringLiteral("Mule"),
        QStringLiteral("Oxford"),   QStringLiteral("Chinelo"), QStringLiteral("Coturno"),
    };
    // The twelve models with the eight materials give 96 products, and with the sixteen colours
    // 1536 variants, before anything has to repeat.
    return modelos;
}

// Materials are bare words, so the caller supplies the joining word, as in Bota de Couro.
// Sintético is a masculine adjective as well as a material, and it reads differently when placed
// straight after a feminine model.
const QList<QString>& MateriaisCalcados() {
    static const QList<QString> materiais = {
        QStringLiteral("Couro"),  QStringLiteral("Verniz"), QStringLiteral("Camurça"),
        QStringLiteral("Nobuck"), QStringLiteral("Lona"),   QStringLiteral("Sintético"),
        QStringLiteral("Tressê"), QStringLiteral("Napa"),
    };
    return materiais;
}

} // namespace servers
