/* Added to the linker's own script (INSERT): the code of the parts an ordinary
   scripted run does not use goes in a segment of its own, after the rest and
   behind a gap. The kernel maps a program's file in whole blocks around each
   page a run touches (64 KiB, or the page cache's whole large folio), but never
   past the end of a segment's mapping; spread among the code every run
   executes, these parts made it map nearly all of the program. They are picked
   by file and by section kind, never by function name, so no rename can
   misplace one: the terminal's screen and keys (a run on a terminal), the
   report and the crystal table (when asked), what the compiler split off as
   unlikely (sections named .text.unlikely*, kept out by the .text.[!u]*
   pattern), and the C++ runtime's unwinder and name demangler (when something
   is thrown). A file left out only costs memory, never a wrong program. */
SECTIONS
{
  .text :
  {
    EXCLUDE_FILE(*libcounttab_report.a:*
                 *libcounttab_terminal.a:terminal_screen.cpp.o
                 *libcounttab_terminal.a:key_decoder.cpp.o
                 *libcounttab_terminal.a:terminal_keys.cpp.o
                 *libgcc_eh.a:*
                 *libstdc++.a:cp-demangle.o) *(.text .text.[!u]*)
  }
}
INSERT BEFORE .text;

SECTIONS
{
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
  .text.rare :
  {
    *(.text .text.*)
  }
}
INSERT AFTER .fini;

/* The constants of the same parts, of the help (its own file), and of the C++
   runtime (its exceptions' messages, the demangler's tables) likewise, and the
   type names only a thrown exception's match reads (.rodata._ZTS*, by the
   ABI's prefix for them). */
SECTIONS
{
  . = ALIGN(CONSTANT(MAXPAGESIZE));
  .rodata :
  {
    EXCLUDE_FILE(*libcounttab_report.a:*
                 *libcounttab_terminal.a:terminal_screen.cpp.o
                 *libcounttab_terminal.a:key_decoder.cpp.o
                 *libcounttab_terminal.a:terminal_keys.cpp.o
                 *libcounttab_terminal.a:terminal_signals.cpp.o
                 *libcounttab_cli.a:system_help.cpp.o
                 *libcounttab_cli.a:arguments.cpp.o
                 *libgcc_eh.a:*
                 *libstdc++.a:*) *(.rodata .rodata.[!_]* .rodata._[!Z]* .rodata._Z[!T]* .rodata._ZT[!S]*)
  }
}
INSERT BEFORE .rodata;

SECTIONS
{
  . = ALIGN(CONSTANT(MAXPAGESIZE)) + CONSTANT(MAXPAGESIZE);
  .rodata.rare :
  {
    *(.rodata .rodata.*)
  }
}
INSERT BEFORE .eh_frame_hdr;
