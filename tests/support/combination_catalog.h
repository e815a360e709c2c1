#pragma once
// A small catalog with codes that bill only in combination, shaped like the
// 2012 groups that have them: a ZE whose ZEDs are decided by a code of
// their own (ZE133), two groups sharing a combination code (ZE105, ZE106),
// a hospital-specific ZE, and a plain group beside them; 2030 has no
// combination codes. The files' texts, Windows-1252.

namespace testing_support::combination_catalog {

inline const char* const kCatalog =
    "2031;BE;ZE01;;Dialyse;;;;\n"
    "2031;BE;ZE01;ZE01.01;Dialyse kurz;100,00;8-854.2;1;\n"
    "2031;BE;ZE01;ZE01.02;Dialyse lang;2.000,00;8-854.2/8-854.3;;\n"
    "2031;BE;ZE133;;Thrombektomie;;8-836.60/8-836.80;2;\n"
    "2031;BE;ZE133;ZE133.01;Thrombektomie, 1 System;1.736,12;8-836.60/8-836.80/8-83b.80;2;\n"
    "2031;BE;ZE133;ZE133.02;Thrombektomie, 2 Systeme;3.472,24;8-836.60/8-836.80/8-83b.82;2;\n"
    "2031;BE;ZE105;;Coils Kopf;;8-836.m0/8-836.m1;2;\n"
    "2031;BE;ZE105;ZE105.01;Coils Kopf, 1;306,65;8-836.m0/8-836.m1/8-836.n1;2;\n"
    "2031;BE;ZE105;ZE105.05;Coils Kopf, 5;1.533,25;8-836.m0/8-836.m1/8-836.n5;2;\n"
    "2031;BE;ZE106;;Coils andere;;8-836.m2;2;\n"
    "2031;BE;ZE106;ZE106.05;Coils andere, 5;583,25;8-836.m2/8-836.n5;2;\n"
    "2031;KH;ZE2031-87;;Ballons;;8-837.00/8-83b.b2;6;\n"
    "2031;KH;ZE2031-87;ZE2031-87;Ballons;;8-837.00/8-83b.b2;6;\n"
    "2030;BE;ZE30;;Alt;;;;\n"
    "2030;BE;ZE30;ZE30.01;Alt eins;5,00;8-812.50;;\n";
inline const char* const kFootnotes =
    "2031;BE;1;Nur bei Kindern\n"
    "2031;BE;2;Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes.\n"
    "2031;KH;6;Nur abrechenbar in Kombination mit einem der grau hinterlegten OPS-Kodes.\n";
inline const char* const kOpsTexts =
    "2031;8-836.60;Thrombektomie: Gef\xE4\xDF" "e intrakraniell\n"
    "2031;8-836.80;Thrombektomie: Gef\xE4\xDF" "e Kopf extrakraniell\n"
    "2031;8-83b.80;Ein Thrombektomie-System\n"
    "2031;8-83b.82;Zwei Thrombektomie-Systeme\n"
    "2031;8-837.00;Ballonangioplastie\n"
    "2031;8-83b.b2;Zwei medikamentefreisetzende Ballons\n";
inline const char* const kCombinations =
    "2031;BE;ZE133;ZE133.01;8-83b.80\r\n"
    "2031;BE;ZE133;ZE133.02;8-83b.82\r\n"
    "2031;BE;ZE105;ZE105.01;8-836.n1\r\n"
    "2031;BE;ZE105;ZE105.05;8-836.n5\r\n"
    "2031;BE;ZE106;ZE106.05;8-836.n5\r\n"
    "2031;KH;ZE2031-87;ZE2031-87;8-83b.b2\r\n";

// The assignment file as a rebuild writes it.
inline const char* const kAssignments =
    "8-854.2;2031;BE;ZE01;ZE01.01\r\n"
    "8-854.2;2031;BE;ZE01;ZE01.02\r\n"
    "8-854.3;2031;BE;ZE01;ZE01.02\r\n"
    "8-836.60;2031;BE;ZE133;ZE133.01\r\n"
    "8-836.80;2031;BE;ZE133;ZE133.01\r\n"
    "8-83b.80;2031;BE;ZE133;ZE133.01\r\n"
    "8-836.60;2031;BE;ZE133;ZE133.02\r\n"
    "8-836.80;2031;BE;ZE133;ZE133.02\r\n"
    "8-83b.82;2031;BE;ZE133;ZE133.02\r\n"
    "8-836.m0;2031;BE;ZE105;ZE105.01\r\n"
    "8-836.m1;2031;BE;ZE105;ZE105.01\r\n"
    "8-836.n1;2031;BE;ZE105;ZE105.01\r\n"
    "8-836.m0;2031;BE;ZE105;ZE105.05\r\n"
    "8-836.m1;2031;BE;ZE105;ZE105.05\r\n"
    "8-836.n5;2031;BE;ZE105;ZE105.05\r\n"
    "8-836.m2;2031;BE;ZE106;ZE106.05\r\n"
    "8-836.n5;2031;BE;ZE106;ZE106.05\r\n"
    "8-837.00;2031;KH;ZE2031-87;ZE2031-87\r\n"
    "8-83b.b2;2031;KH;ZE2031-87;ZE2031-87\r\n"
    "8-812.50;2030;BE;ZE30;ZE30.01\r\n";

}  // namespace testing_support::combination_catalog
