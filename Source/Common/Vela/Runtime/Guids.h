/*
 * Gives one spelling to each identifier text by which objects are registered, created and looked
 * up. A class text and an interface text together form the key in CObjectsFactory, while the
 * capture-object texts serve as member names in dynamic objects. Both tables compare character by
 * character, so the mixed letter case belongs to the identifier: 421C written for 421c gives a key
 * that is not found. A new class needs its own text here and a registration that uses it.
 */
#pragma once

// Class and interface identifiers of the creatable classes. Class identifiers are
// stored in presets, state chunks and clipboard data, so these texts never change;
// interface identifiers live only in memory. They are constant-initialised, so a
// registration made while the library loads can use them in any unit order.
namespace Vela::Runtime::InterfaceGuid
{
// The three math interfaces form the second half of the key for the constants and functions listed
// further down. A class text asked for under the wrong one is not found, and the answer is null.
// The interface text must match the type that the caller casts the untyped result to.
inline constexpr char IFunction[] = "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}";
inline constexpr char IBinaryFunction[] = "{C3FE0CFA-7AAC-413b-B803-A9B885B86EE1}";
inline constexpr char IConstant[] = "{EAD44198-7EE3-4880-BC12-476597EF40AA}";
inline constexpr char IDynamicPropertyValue[] = "{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}";
inline constexpr char IAudioPluginPropertyValue[] = "{1CB9A905-C305-400d-8779-1D74B17255AB}";
// A hosted plug-in, as its property value answers it.
inline constexpr char IAudioPlugin[] = "{E900AD5C-B0A3-480f-A963-328411029EE6}";

// The skin model publishes its objects as dynamic objects whose member names are
// these identifiers; looking a member up both checks the kind and yields the interface.
inline constexpr char TICaptureObjectParam[] = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
// A member lookup returns an untyped pointer, so the text used must be that of the interface the
// pointer is cast to. A text under which nothing was added yields null, which tells the caller
// that the object is not of this kind.
inline constexpr char TICaptureObjectCurve[] = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
inline constexpr char TICaptureObjectSurface[] = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
inline constexpr char TICaptureObjectString[] = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
inline constexpr char TICaptureObjectCustomProperty[] = "{D6F430BF-27F2-4412-95D9-BFCACAB3FDDD}";
// The names with Const have texts of their own. An object published under one of the texts above
// is not found under its counterpart here unless a member was added for that one too.
inline constexpr char TIConstCaptureObjectParam[] = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
inline constexpr char TIConstCaptureObjectCurve[] = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
inline constexpr char TIConstCaptureObjectSurface[] = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
inline constexpr char TIConstCaptureObjectString[] = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
inline constexpr char TIConstCaptureObjectCustomProperty[] = "{3DBC9638-F75F-40c4-866D-74377031ECC8}";
inline constexpr char IConstAction[] = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";
inline constexpr char IConstParamInfo[] = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
inline constexpr char IRefreshTime[] = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
inline constexpr char IValueChangedEventProvider[] = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
inline constexpr char IConstCollection[] = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
inline constexpr char ICollection[] = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
}

// Template instances are named after the template and the library function they wrap.
namespace Vela::Runtime::ClassGuid
{
// Registered with its own class identifier as interface identifier.
inline constexpr char CDataBuffer[] = "{E39EF26D-BED5-40a7-8E3F-F563B4FC5CCE}";

// Two classes registered for the same interface must not share a text. The registry keeps the
// first factory of a pair and refuses the second, so with a copied text the winner would depend on
// the order in which units are initialised.
inline constexpr char CEmptyDynamicPropertyValue[] = "{161949FE-1A10-44e5-80F6-0B946CA65F5B}";
// Registered twice: as IDynamicPropertyValue and as IAudioPluginPropertyValue.
inline constexpr char CVSTAudioPluginPropertyValue[] = "{37B3E375-2258-4189-8507-350088B68F4C}";
inline constexpr char CParamsMappingTable[] = "{D0A22DA4-83B1-4dd4-A037-7509D066EE26}";

// Constants (IConstant).
inline constexpr char CConstant[] = "{8794ACBA-1CC8-4ab8-902F-3A2C352E66CE}";
inline constexpr char CConstantComposition[] = "{83F37E7C-0ABF-4083-9F35-DD6310CC0951}";
// One combination template serves constants, functions and binary functions, yet each kind has a
// class text of its own, here and in the groups below, because a stored record must lead to a
// single class for its interface.
inline constexpr char CConstantsCombination[] = "{5145420A-1DCF-449e-8AC4-0006CF96D0F2}";

// Functions of one variable (IFunction).
inline constexpr char CConstantFunction[] = "{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}";
// A proxy writes the function it holds as a nested typed record, so reading one back needs this
// text and also that of the held function's class to be registered.
inline constexpr char CFunctionProxy[] = "{709DCE8B-8C2B-44c4-AF00-EF02D7F53121}";
inline constexpr char CFunctionsCombination[] = "{FA439331-DF20-4e00-8922-1FEEE83F9B39}";
inline constexpr char CFunctionsComposition[] = "{C6B18AB7-10C4-46c3-975E-91255060ECA9}";
inline constexpr char CSweptValues[] = "{852FDB81-5DDA-4440-9598-AF98A8CFBC3D}";
// Sum, Difference, Product and Division appear again among the functions of two variables. Those
// are other classes with other texts, and a text from here is not found when asked for as
// IBinaryFunction.
inline constexpr char TFunctionsOperationSum[] = "{B8280134-87FF-44ae-809E-1B645160B214}";
inline constexpr char TFunctionsOperationDifference[] = "{F95377FF-6828-4a2d-8CB9-2A63C47EA65D}";
inline constexpr char TFunctionsOperationProduct[] = "{3D5E106B-C306-476c-8817-24E755168A5C}";
inline constexpr char TFunctionsOperationDivision[] = "{41B8F3B2-540C-4c85-B874-FFA435C71129}";
inline constexpr char TFunctionIdentity[] = "{83A9F6B1-2360-44f2-9EA2-C0A75A47A554}";
inline constexpr char TFunctionNegate[] = "{69196412-EAD8-45aa-B0F6-BD128B2E5E8E}";
inline constexpr char TFunctionSquare[] = "{F31A0DDB-1670-420a-AA0B-4AED41271DBC}";
inline constexpr char TFunctionSquareRoot[] = "{9BA5267D-D300-4315-8C25-BDF46423F139}";
inline constexpr char TFunctionExp[] = "{40211AEA-B310-4254-BE94-B7E5B99CE707}";
inline constexpr char TFunctionLog[] = "{7367BBAB-A156-48b9-A512-4F1912C56839}";
// The pair without a number and the pairs numbered 1 to 3 are separate classes. Stored data
// selects by text alone, so renaming a constant leaves presets intact, but swapping two texts
// would make them load the other function.
inline constexpr char TFunctionNormExp[] = "{FB1F81BF-F8E7-40ba-8EBE-403988A2E994}";
inline constexpr char TFunctionNormLog[] = "{94E073D9-BACD-49be-B08C-A70980F5E84E}";
inline constexpr char TFunctionNormExp1[] = "{8D0E0F88-5C79-4f48-AD24-1C6BE1A8904B}";
inline constexpr char TFunctionNormLog1[] = "{10DF14BD-357A-4458-905B-369AD2FD8B21}";
inline constexpr char TFunctionNormExp2[] = "{47C095AC-4502-4b60-97D3-B3D3F3A7A87A}";
inline constexpr char TFunctionNormLog2[] = "{716AB1B3-FEA8-4dec-B3EA-99B1CCDF852D}";
inline constexpr char TFunctionNormExp3[] = "{F9CA1474-22AE-400b-AFC8-D9A077738A81}";
inline constexpr char TFunctionNormLog3[] = "{7F4CF089-3DF2-40e4-83F3-736603B40160}";
inline constexpr char TFunctionTodB[] = "{9C5BC273-DBD2-4900-B2C7-BAA8A4284487}";
inline constexpr char TFunctionFromdB[] = "{18C4A2D7-BD79-486a-B12E-B21F32FBBF0F}";
inline constexpr char TFunctionNot[] = "{F6D3F1CB-9FC7-414e-A0EF-A5D60928AC52}";
inline constexpr char TFunctionCos[] = "{8D84EA0E-1D78-4169-96A2-A6C37A8ACD46}";
inline constexpr char TFunctionSin[] = "{50F1B4E0-13CD-42b1-AD49-4D63F0CF2432}";
inline constexpr char TFunctionTan[] = "{4E0F4888-B561-4e5a-9563-315B667D1E18}";
inline constexpr char TFunctionCosh[] = "{83C7C189-D7BB-4b92-899F-892D82545E44}";
inline constexpr char TFunctionSinh[] = "{07429AE8-D018-4df8-B2F3-C9534773818F}";
inline constexpr char TFunctionTanh[] = "{37350F24-0D6A-43ac-BAF2-EC78838DA237}";
inline constexpr char TFunctionFloor[] = "{D40F8690-718C-4618-8C0F-0557C0DE4093}";
inline constexpr char TFunctionCeil[] = "{BC7532AE-67AC-4498-9173-B49FBADBBCD8}";
inline constexpr char TFunctionRound[] = "{D5FB4F0A-614D-422e-877F-87FB9894ADCB}";
inline constexpr char TFunctionAbs[] = "{7D162F87-5903-4052-9DE6-1A40211A5812}";

// Functions of two variables (IBinaryFunction).
inline constexpr char CConstantBinaryFunction[] = "{D21815E0-885C-4996-B493-90E08E953055}";
inline constexpr char CBinaryFunctionComposition[] = "{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}";
inline constexpr char CBinaryFunctionProxy[] = "{3F409A8F-20F5-4531-80DA-99441215C125}";
inline constexpr char CBinaryFunctionsCombination[] = "{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}";
inline constexpr char CSweptCurvesFunction[] = "{D4E5AB2C-72BD-446e-BC18-BA7745DCA94A}";
// A combination whose combining function cannot be read from a complete stream falls back to an
// average, so this text can appear in data saved afterwards although the original data did not
// hold it.
inline constexpr char TBinaryFunctionAverage[] = "{9038848C-7E52-4f6e-AE4A-ED90434DA85A}";
inline constexpr char TBinaryFunctionMax[] = "{B48E24EF-CB0D-4bc6-B55E-370474A89CE7}";
inline constexpr char TBinaryFunctionMin[] = "{95C6E20A-3D3C-4087-AE9E-33900A0BE55C}";
inline constexpr char TBinaryFunctionSum[] = "{A5E6BA89-DBC5-4659-BCAB-6CAD11C0FDB3}";
inline constexpr char TBinaryFunctionDifference[] = "{B32E9916-D75D-4a9f-B240-C07B49A87E16}";
inline constexpr char TBinaryFunctionProduct[] = "{6CD1764A-CCA1-4872-B522-E5D286388A08}";
inline constexpr char TBinaryFunctionPower[] = "{F9BD87B6-6B43-4678-BF35-84EB34DC47C2}";
inline constexpr char TBinaryFunctionDivision[] = "{B5669294-5F80-4c67-B405-5D4B61363532}";
// Not to be confused with TBinaryFunctionModulo below: the names differ by one letter, but the
// texts identify two classes.
inline constexpr char TBinaryFunctionModule[] = "{5300A115-1DD0-4694-B21A-6D6E1232AF8A}";
inline constexpr char TBinaryFunctionDistance[] = "{9704DD1D-629D-45ea-AB62-D54657D47EC9}";
inline constexpr char TBinaryFunctionEquality[] = "{63B8D979-D152-438a-87B6-B48231AA2B6E}";
inline constexpr char TBinaryFunctionNotEqual[] = "{BA4B3571-18B4-41af-90BE-C43889CFB186}";
inline constexpr char TBinaryFunctionLowerThan[] = "{A8DC6D2E-36B4-4c13-859A-A79594E40ABA}";
inline constexpr char TBinaryFunctionLowerThanEqual[] = "{AEE0F237-8EEC-43fc-B440-EFA3DC05AA2E}";
inline constexpr char TBinaryFunctionGreaterThan[] = "{7C4EE5B2-03D0-4d5c-A040-35E565535C0A}";
inline constexpr char TBinaryFunctionGreaterThanEqual[] = "{1840E00F-B2A7-46e7-B48B-79ECC2E61AEA}";
inline constexpr char TBinaryFunctionAnd[] = "{CB069C1A-0CF5-46e2-B43F-E0DDDCDC739F}";
inline constexpr char TBinaryFunctionOr[] = "{31547569-62DE-4f2d-817B-E272ACD7E188}";
inline constexpr char TBinaryFunctionModulo[] = "{531FD5C1-F795-41af-8E20-BB3B4C1DAEA4}";
inline constexpr char TBinaryFunctionX[] = "{665E9CCB-3130-40d1-A010-CF45501EF826}";
inline constexpr char TBinaryFunctionY[] = "{5B8476AC-CC3B-4cd5-9F3B-3AB71CE7E2D0}";
}
