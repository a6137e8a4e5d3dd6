/* Terrix: our NTv2 grid-shift engine behind a plain C interface.
 *
 * Logical results are int32_t, non-zero meaning success. After a failure geterrorcode() hands
 * back the text of the calling thread's last failure. Every text comes back through a char** into
 * storage the library owns: one slot per function and thread, valid until the same thread calls
 * the same function again (and at most until that thread ends), so a call made while another
 * caller still reads its text (for example from the event pump during a long conversion, or from
 * another thread) cannot overwrite that text. Paths are zero-terminated UTF-8.
 *
 * Geographic values at this interface are degrees, longitudes positive east; shifts of
 * getntvminmaxshift are arc seconds. Sub-grids are numbered from 1 in file order.
 *
 * Threads: every function may be called from several threads at once, with setmultithreading on
 * or off.
 * - coordtrans4 runs in parallel without a lock, each call with its own reads of the selected
 *   file (shifts of large sub-grids are read from the file at their offsets, never through a
 *   shared file position), and gives the same result bit for bit as in a single thread.
 * - The last failure and the returned texts belong to the calling thread: a failure in one thread
 *   never changes what geterrorcode says in another.
 * - setntvbinaryfile may run while other threads transform: each transformation uses the file
 *   selected before it or the one selected after it, never a mix; a file released or replaced
 *   stays open until every thread that transformed through it has made its next transformation
 *   or ended.
 * - Calls on files (headers, conversions, export, import) share nothing but the options; two
 *   writes to the same target at once leave one of the two complete results.
 * - The language and the switches are shared by all threads: a call that is running while they
 *   change may word its texts in either language.
 * - While the event loop is switched on, long calls run the pump on the thread that makes them;
 *   a program whose windows belong to one thread switches it on only while that thread alone
 *   calls the library.
 */
#ifndef TERRIX_TERRIX_H
#define TERRIX_TERRIX_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

int32_t setdllinit(void);
int32_t geterrorcode(char **text);
int32_t setmultithreading(int32_t on);
int32_t setstaticuse(int32_t on);
int32_t setstringallocate(int32_t on);
int32_t setlanguage(uint16_t language);                        /* 1 German, 2 English */
int32_t getdllversion(char **text);
int32_t getdisclaimer(char **text);
int32_t seteventloop(int32_t on);
/* form 0 binary, 1 ASCII. Reads what the header text shows: of an ASCII file only its overview
 * header, whose sub-grids and nodes the calls that read them check (with the same texts). */
int32_t getntvheader(const char *path, int32_t form, char **text);
int32_t getntvgridheader(const char *path, int32_t form, uint16_t grid, char **text); /* grid 0 = all */
/* The name of the parent of sub-grid `grid` (from 1), an empty text for a top-level sub-grid; the
   import tells with it where an imported sub-grid went. */
int32_t getntvgridparent(const char *path, int32_t form, uint16_t grid, char **name);
int32_t getntvgridcount(const char *path, int32_t form, uint16_t *count);
int32_t getntvgridarray(const char *path, int32_t form, uint16_t zero, double *records,
                        double *extent, int32_t zero2, uint16_t capacity, uint16_t *delivered);
int32_t getntvminmaxshift(const char *path, int32_t zero, uint16_t zero2, double *minshift, double *maxshift);
int32_t convntvascii2bin(const char *ascii, const char *binary);
int32_t convntvbin2ascii(const char *binary, const char *ascii);
int32_t convntvbin2area(const char *source, const char *target, double west, double east, double south, double north);
int32_t convntvbin2gridexport(const char *source, const char *target, uint16_t grid);
/* Appends sub-grid `grid` of source to target and gives its number there. Wholly inside a sub-grid
   of the target, with its borders on that sub-grid's lattice lines, it becomes the child of the
   deepest such sub-grid (its PARENT in the target; the source is not changed); clear of every
   top-level sub-grid it stands at the top level. Any other overlap is refused with the rule that
   failed. */
int32_t convntvbin2gridimport(const char *source, const char *target, uint16_t grid, uint16_t *newnumber, int32_t one);
int32_t setntvbinaryfile(const char *path);                    /* NULL releases */
int32_t setntvpolyvalid(int32_t on);
int32_t coordtrans4(double lon, double lat, uint16_t sysin, uint16_t refin,
                    double *lonout, double *latout, uint16_t sysout, uint16_t refout, uint16_t zero);
void    terrix_set_event_pump(void (*pump)(void));            /* called while the event loop is on */

#ifdef __cplusplus
}
#endif

#endif
