/******************************************************************************
 Checks.sc: each check reports through Check (CheckLib.sc); 999 ends the list.
 The values are worked out by hand.
******************************************************************************/
(include "sci.sh")
(include "game.sh")
(script 50)
(use "Obj")
(use "Main")
(use "CheckLib")
(use "CheckVars")
(use "CheckCpp")

(local
	lTable[5] = (3 1 4 1 5)
	lCount
)

(procedure (Count)
	(return paramTotal)
)

(procedure (PassOn pFirst pSecond)
	(return Count(rest pSecond))
)

(procedure (Weigh pA pB pC)
	(return (+ pA (+ (* 10 pB) (* 100 pC))))
)

(procedure (Fact pN)
	(if (<= pN 1)
		(return 1)
	)
	(return (* pN Fact((- pN 1))))
)

// Passes every argument from pX on: more than the two it names.
(procedure (PassSum pX pY)
	(return Sum3(rest pX))
)

(procedure (Forward pFirst pRest)
	(return (send derived:addTo(rest pRest)))
)

// Switches as values: the case taken, or the last comparison when none is.
(procedure (Pick pN)
	(return (switch pN
		(case 1 10)
		(case (+ 1 1) 20)
	))
)

(procedure (PickOr pN)
	(var result)
	(= result
		(switch pN
			(case 1
				(= lCount 0)
				10
			)
			(default 30)
		)
	)
	(return result)
)

(procedure (Choose pN)
	(return (
		(if (pN) 1)
		(else 2)
	))
)

(procedure (Bump)
	(++ lCount)
	(return TRUE)
)

// A break in a switch leaves the loop around it and drops the switch's value
// from the stack: called often enough, a leak would overflow the stack.
(procedure (Classify pN)
	(var result)
	(= result 0)
	(while (TRUE)
		(switch pN
			(case 1
				(= result 10)
				(break)
			)
			(case 2
				(= result 20)
				(break)
			)
			(default
				(= result 30)
				(break)
			)
		)
	)
	(return result)
)

(class Derived of CheckBase
	(properties
		extra 5
	)

	(method (describe)
		(return (+ (super:describe()) 10))
	)

	(method (selfDouble)
		(return (self:double()))
	)

	(method (partner)
		(return ScriptID(60 0))
	)

	(method (addAll pX)
		(return (self:addTo(rest pX)))
	)
)

(instance derived of Derived
	(properties
		value 21
	)
)

(procedure public (RunChecks)
	(var i, total, obj, buf[4], minusOne)
	// Arithmetic.
	Check(1 (== (+ 2 3) 5))
	Check(2 (== (- 10 3) 7))
	Check(3 (== (* 6 7) 42))
	Check(4 (== (/ 17 5) 3))
	Check(5 (== (% 17 5) 2))
	Check(6 (== (<< 1 4) 16))
	Check(7 (== (>> 256 4) 16))
	Check(8 (== (& 12 10) 8))
	Check(9 (== (| 12 10) 14))
	Check(10 (== (^ 12 10) 6))
	Check(11 (== (+ (neg 5) 5) 0))
	Check(12 (== (bnot 0) -1))
	(= minusOne -1)
	Check(13 (< minusOne 1))
	Check(14 (>u minusOne 1))
	Check(15 (not (== 1 2)))
	// Loops.
	(= total 0)
	(= i 1)
	(while (<= i 10)
		(+= total i)
		(++ i)
	)
	Check(16 (== total 55))
	(= total 0)
	(for ((= i 0)) (< i 5) ((++ i))
		(+= total lTable[i])
	)
	Check(17 (== total 14))
	(= i 0)
	(do
		(++ i)
	) while (< i 3)
	Check(18 (== i 3))
	// Switch, break out of a switch, and if / else.
	Check(19 (== Classify(1) 10))
	Check(20 (== Classify(2) 20))
	Check(21 (== Classify(9) 30))
	(= total 0)
	(for ((= i 0)) (< i 500) ((++ i))
		(+= total Classify(1))
	)
	Check(42 (== total 5000))
	(if (== Classify(2) 20)
		(= i 1)
	)
	(else
		(= i 2)
	)
	Check(22 (== i 1))
	// and / or stop as soon as the outcome is known; groups keep their grouping.
	(= lCount 0)
	(if ((== 1 2) and Bump())
		(= lCount 100)
	)
	(if ((== 1 1) or Bump())
		(+= lCount 10)
	)
	Check(23 (== lCount 10))
	(if (((== 1 1) or (== 1 2)) and (== 2 3))
		(= i 100)
	)
	(else
		(= i 0)
	)
	Check(24 (== i 0))
	// Arrays: a temporary array and a local array with initial values.
	(= buf[2] 9)
	(= buf[3] (+ buf[2] 1))
	Check(25 (== buf[3] 10))
	Check(26 (== lTable[2] 4))
	// Parameters: the argument count and &rest.
	Check(27 (== Count(1 2 3) 3))
	Check(28 (== PassOn(7 8 9) 2))
	Check(29 (== Weigh(1 2 3) 321))
	// Sends, inheritance and another script's class and procedure.
	Check(30 (== (send derived:describe()) 11))
	Check(31 (== (send derived:double()) 42))
	Check(32 (== (send derived:step) 2))
	Check(33 (== (send derived:extra) 5))
	Check(34 (== (send derived:selfDouble()) 42))
	(send derived: value(3) step(4))
	Check(35 (== (send derived:addTo(1 2)) 6))
	(= obj derived)
	Check(36 (== (send obj:step) 4))
	Check(37 (== (send CheckBase:value) 7))
	Check(38 (== Triple(5) 15))
	Check(39 (== (send (ScriptID(60 0)):double()) 80))
	// A string in the script, handed to the kernel.
	Check(40 (== StrLen("hello") 5))
	// An object's name, a string of its script that the kernel reads.
	Check(41 (== StrLen((send derived:name)) 7))
	// Sends: several selectors give the last one's value; a send as an
	// argument and as the target; &rest into a send and a self send.
	Check(240 (== (send derived: value(5) double()) 10))
	(send derived:value((send (ScriptID(60 0)):double())))
	Check(241 (== (send derived:value) 80))
	Check(242 (== (send (send derived:partner()):value) 40))
	Check(243 (== Forward(0 1 2) 83))
	Check(244 (== (send derived:addAll(4 5)) 89))
	// Calls: script 0's public procedure, another script's with &rest,
	// recursion, kernel results on the stack.
	(send gEgo:xStep(1))
	SetUpEgo()
	Check(245 (== (send gEgo:xStep) EGO_X_STEP))
	Check(246 (== PassSum(1 2 3) 6))
	Check(247 (== Fact(6) 720))
	Check(248 (== (+ StrLen("ab") StrLen("cde")) 5))
	// Strings and said strings: word groups high byte first, 0xF2 for "/",
	// 0xFF at the end; a synonym has its word's group; one copy of each text.
	Check(249 (== StrAt("abc" 1) 98))
	Check(250 (== StrAt('look/tree' 1) 1))
	Check(251 (== StrAt('look/tree' 2) $F2))
	Check(252 (== StrAt('look/tree' 4) 6))
	Check(253 (== StrAt('look/tree' 5) $FF))
	Check(254 (== StrAt('examine' 1) 1))
	Check(255 (== 'look' 'look'))
	Check(256 (<> 'look' 'get'))
	StrCpy(@buf "hey")
	Check(257 (== StrLen(@buf) 3))
	// Compound assignments, one operator each.
	(= total 100)
	Check(258 (== (-= total 1) 99))
	Check(259 (== (*= total 2) 198))
	Check(260 (== (/= total 4) 49))
	Check(261 (== (%= total 10) 9))
	Check(262 (== (<<= total 3) 72))
	Check(263 (== (>>= total 1) 36))
	Check(264 (== (&= total 52) 36))
	Check(265 (== (|= total 1) 37))
	Check(266 (== (^= total 5) 32))
	// Comparisons, signed and unsigned; word-sized constants.
	Check(267 (<u 1 minusOne))
	Check(268 (>=u minusOne 0))
	Check(269 (<=u 0 minusOne))
	Check(270 (>= 3 3))
	Check(271 (<= minusOne 0))
	Check(272 (== (+ 200 -1) 199))
	Check(273 (== 32767 $7FFF))
	// Switches: the case taken, the default, none taken; a value for each.
	Check(274 (== Pick(1) 10))
	Check(275 (== Pick(2) 20))
	Check(276 (== Pick(3) 0))
	(= lCount 5)
	Check(277 (== PickOr(1) 10))
	Check(278 (== lCount 0))
	Check(279 (== PickOr(7) 30))
	(= total 0)
	(for ((= i 0)) (< i 300) ((++ i))
		(switch i
			(case 1000
				(= total 1)
			)
		)
	)
	Check(280 (== (+ total i) 300))
	// An if and a loop as values.
	Check(281 (== Choose(0) 2))
	Check(282 (== Choose(4) 1))
	Check(283 (== (if (== 1 2) 7) 0))
	(= i 0)
	Check(284 (== (while (< i 3) (++ i)) 0))
	// and / or chains inside loops.
	(= total 0)
	(for ((= i 0)) (< i 20) ((++ i))
		(if ((== (% i 6) 0) or (== i 7))
			(++ total)
		)
	)
	Check(285 (== total 5))
	(= total 0)
	(for ((= i 0)) (< i 20) ((++ i))
		(if ((> i 3) and (< i 9) and (<> i 5))
			(++ total)
		)
	)
	Check(286 (== total 4))
	(= i 0)
	(= total 0)
	(while ((< i 50) and (not total))
		(if (== (* i i) 49)
			(= total 1)
		)
		(else
			(++ i)
		)
	)
	Check(287 (== i 7))
	(= lCount 0)
	(for ((= i 0)) (< i 10) ((++ i))
		(if ((< i 3) or Bump())
			(+= lCount 0)
		)
	)
	Check(288 (== lCount 7))
	RunVariableChecks()
	RunCppChecks()
	FlushResources(999)
)
