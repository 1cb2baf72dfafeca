// The formula language of skin and model files: arithmetic, comparisons and logic over
// numbers, named parameters and calls. The formula builders give the trees a meaning.
// Token numbers come from FormulaTokens.tokens, which fixes them in this file's order;
// the three literals are left out of it, so that they stay lexer rules T__31 to T__33.
grammar Formula;

options {
    language = C;
    output = AST;
    tokenVocab = FormulaTokens;
}

tokens {
    PARAM;
    NEGATE;
}

formula
    : logicalExpression EOF!
    ;

logicalExpression
    : andExpression (OR^ andExpression)*
    ;

andExpression
    : equalityExpression (AND^ equalityExpression)*
    ;

equalityExpression
    : relationalExpression ((EQUALS | NOTEQUALS)^ relationalExpression)*
    ;

relationalExpression
    : additiveExpression ((LTH | LTEQ | GT | GTEQ)^ additiveExpression)*
    ;

additiveExpression
    : multiplicativeExpression ((PLUS | MINUS)^ multiplicativeExpression)*
    ;

multiplicativeExpression
    : powerExpression ((MULT | DIV | MOD)^ powerExpression)*
    ;

// Left-associative like every other level: 2^3^2 is (2^3)^2.
powerExpression
    : unaryExpression (POW^ unaryExpression)*
    ;

// A prefix operator applies once, to a primary: --1 is an error, -(-1) is not.
unaryExpression
    : primaryExpression
    | NOT^ primaryExpression
    | MINUS primaryExpression -> ^(NEGATE primaryExpression)
    ;

primaryExpression
    : '('! logicalExpression ')'!
    | value
    ;

value
    : STRING
    | INTEGER
    | FLOAT
    | DATETIME
    | BOOLEAN
    | functionCall
    | parameter
    ;

parameter
    : IDENT -> ^(PARAM IDENT)
    ;

functionCall
    : IDENT '(' (logicalExpression (',' logicalExpression)*)? ')' -> ^(IDENT logicalExpression*)
    ;

OR
    : '||' | 'or'
    ;

AND
    : '&&' | 'and'
    ;

// Both spellings mean equality; there is no assignment.
EQUALS
    : '==' | '='
    ;

NOTEQUALS
    : '!=' | '<>'
    ;

LTH
    : '<'
    ;

LTEQ
    : '<='
    ;

GT
    : '>'
    ;

GTEQ
    : '>='
    ;

PLUS
    : '+'
    ;

MINUS
    : '-'
    ;

MULT
    : '*'
    ;

DIV
    : '/'
    ;

MOD
    : '%'
    ;

POW
    : '^'
    ;

NOT
    : '!' | 'not'
    ;

// No control character, apostrophe or bare backslash inside.
STRING
    : '\'' (EscapeSequence | ~('\u0000'..'\u001F' | '\'' | '\\'))* '\''
    ;

INTEGER
    : ('0'..'9')+
    ;

// No exponent, no sign and no trailing point.
FLOAT
    : ('0'..'9')* '.' ('0'..'9')+
    ;

DATETIME
    : '#' (~'#')* '#'
    ;

BOOLEAN
    : 'true' | 'false'
    ;

// Points belong to names: knob.value is one identifier.
IDENT
    : ('$' | 'A'..'Z' | '_' | 'a'..'z') ('$' | '.' | '0'..'9' | 'A'..'Z' | '_' | 'a'..'z')*
    ;

fragment
EscapeSequence
    : '\\' ('\'' | '\\' | 'n' | 'r' | 't' | UnicodeEscape)
    ;

fragment
UnicodeEscape
    : 'u' HexDigit HexDigit HexDigit HexDigit
    ;

fragment
HexDigit
    : '0'..'9' | 'A'..'F' | 'a'..'f'
    ;

// One character per token; the parser never sees it.
WS
    : (' ' | '\t' | '\n' | '\u000C' | '\r') { $channel = HIDDEN; }
    ;
