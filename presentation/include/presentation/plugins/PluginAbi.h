#pragma once
/* The C interface between the presentation program and its classification and evaluation plug-ins.
 *
 * Classification methods are shared libraries "Metoda<N>.so", evaluation methods "Eval<N>.so"
 * (N = 1..20), in the program folder. Every export uses the C calling convention of the platform.
 * Short strings are a length byte followed by the characters; the program reads at most the field's
 * width whatever the length byte says.
 *
 * Metoda<N>.so:
 *   void GetMethodName(unsigned char* name, int32_t maxLength);
 *        `name` is a 256-byte short-string buffer preset to "metoda 1234567a9999"; `maxLength` is 255.
 *   void GetMethodParam(PlotraClassificationMethod* method);        (optional)
 *        fills the method's parameter area.
 *   void FunkcjaKlasyfikacji(PlotraChannelTable* channels, PlotraClassificationParams* params);
 *        classifies the sounding; the program does not read what it leaves in the result area.
 * Eval<N>.so:
 *   void GetEvaluationMethod(PlotraEvaluationMethod* method);
 *        fills Number and Name.
 */
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { PLOTRA_METHOD_NAME_WIDTH = 80, PLOTRA_METHOD_PARAM_BYTES = 3564, PLOTRA_EVAL_CHANNELS = 26 };

typedef struct PlotraClassificationMethod {
    int32_t Number;                                      /* N of Metoda<N> */
    unsigned char Name[PLOTRA_METHOD_NAME_WIDTH + 1];    /* short string */
    unsigned char Parameters[PLOTRA_METHOD_PARAM_BYTES]; /* the plug-in's own */
} PlotraClassificationMethod;

typedef struct PlotraEvaluationMethod {
    int32_t Number;                                   /* filled by the plug-in */
    unsigned char Name[PLOTRA_METHOD_NAME_WIDTH + 1]; /* short string, filled by the plug-in */
    int32_t Channels[PLOTRA_EVAL_CHANNELS];           /* entries 1.. hold channel numbers */
    int32_t ChannelCount;
    int32_t MainChannel;
    unsigned char Reserved[72];
} PlotraEvaluationMethod;

/* The sounding's channels: entries 0 and 102 point to the depths (m), 1..100 to the channels (null
 * when absent), each of 10,000 floats; Count is the number of samples in use. */
typedef struct PlotraChannelTable {
    float* Channels[103];
    intptr_t Count;
} PlotraChannelTable;

typedef struct PlotraClassificationParams {
    int32_t Reserved0;
    int32_t* Integers; /* 101 entries: [0] sample count, [1..6] channels qc, fs, u, qt, ft, Rf(qt) */
    int32_t* Results;  /* 101 entries, [0] set to 0 before the call */
    int32_t Reserved1;
    int32_t Reserved2;
    double* Reals; /* 3 entries: 0, pre-drilling depth (m), first layer density (100 x kN/m3) */
    int32_t Reserved3[5];
} PlotraClassificationParams;

typedef void (*PlotraGetMethodName)(unsigned char* name, int32_t maxLength);
typedef void (*PlotraGetMethodParam)(PlotraClassificationMethod* method);
typedef void (*PlotraClassify)(PlotraChannelTable* channels, PlotraClassificationParams* params);
typedef void (*PlotraGetEvaluationMethod)(PlotraEvaluationMethod* method);

#ifdef __cplusplus
}
#endif
